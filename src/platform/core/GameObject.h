#pragma once
// GameObject: a named scene object with an active flag, a Transform and components.
//
// Objects are created and destroyed through the Engine, which owns them. Destroy is deferred to
// the end of the frame; a reference that may outlive the object is an ObjectRef or a Ref<T>
// (platform/Ref.h), which answer whether the object is still alive.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace turnery {

class Engine;

/// Identifies an object slot and the generation of the object in it.
struct ObjectId {
    std::uint32_t index = UINT32_MAX;
    std::uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class GameObject {
public:
    GameObject(Engine& engine, std::string name, ObjectId id, int scene);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return engine_; }
    ObjectId Id() const { return id_; }
    /// The scene the object belongs to; objects kept across loads stay in their first scene id.
    int Scene() const { return scene_; }

    /// The object's own flag.
    bool ActiveSelf() const { return activeSelf_; }
    /// Active in the hierarchy: its own flag and every ancestor's are set.
    bool IsActive() const;
    void SetActive(bool active);

    /// True once Destroy was called; the object goes at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }
    /// Objects marked to survive scene loads stay when another scene is loaded.
    void SetKeepAcrossLoads(bool keep) { keepAcrossLoads_ = keep; }
    bool KeepsAcrossLoads() const { return keepAcrossLoads_; }

    /// Adds a component built from the arguments; its OnCreate runs now if the object is active.
    /// Throws std::logic_error once the object has been destroyed.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    /// Adds a component and lets `configure` set its authored fields before its OnCreate runs.
    template <typename T, typename Configure>
    T& AddConfiguredComponent(Configure&& configure) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>();
        T& ref = *component;
        configure(ref);
        Attach(std::move(component));
        return ref;
    }

    /// The first component of type T (or derived from it), or none.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }

    /// The first component of type T on this object or any descendant, depth first.
    template <typename T>
    T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) return own;
        for (std::size_t i = 0; i < transform_.ChildCount(); ++i) {
            if (T* found = transform_.Child(i).gameObject().GetComponentInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Engine;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    /// Runs creation and enable or disable hooks after the hierarchy's activity may have changed.
    void OnHierarchyActivityMayHaveChanged(bool wasActive);
    void ApplyActivation(bool nowActive);

    Engine& engine_;
    std::string name_;
    ObjectId id_;
    int scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool keepAcrossLoads_ = false;
};

}  // namespace turnery
