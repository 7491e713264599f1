#pragma once
// Engine: owns the scene objects and runs the frame loop.
//
// Step(dt) runs, in order: pending OnStart calls, the physics steps that the accumulated scaled
// time calls for (OnPhysicsStep, then body integration), OnFrame, routine steps, OnLateFrame,
// the render callback, then end-of-frame work (destroys, then a requested scene load).
// A scene load requested while the engine runs a hook, a routine or a scene builder outside a
// frame waits for the start of the next Step, so a load never frees the code that asked for it.
//
// Scenes are builder functions registered by index and name. Object templates are named
// builder functions; a clone carries the template's name. The most recently constructed engine
// is reachable through Engine::Current() for the few singletons that need to find or create
// their object.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/FrameTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Routine.h"

namespace turnery {

class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;
    using TemplateBuilder = std::function<GameObject&(Engine&)>;

    Engine();
    /// Destroys every object (their OnDestroy hooks run).
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine constructed last and still alive, or none.
    static Engine* Current();
    /// A number no other engine of this process has had; with IsLive it tells a live engine
    /// from a destroyed one at the same address.
    std::uint64_t Serial() const { return serial_; }
    /// True while the engine that had this address and serial is alive.
    static bool IsLive(const Engine* engine, std::uint64_t serial);

    // --- Objects -------------------------------------------------------------------------

    /// Creates a root object in the active scene. An inactive object gets its components'
    /// OnCreate at its first activation.
    GameObject& CreateObject(std::string name, bool active = true);
    /// Marks the object and its descendants for destruction at the end of the frame.
    void Destroy(GameObject& object);
    bool IsAlive(ObjectId id) const;
    /// The live object with this id, or none.
    GameObject* Resolve(ObjectId id) const;
    std::size_t ObjectCount() const;

    /// The first component of type T on an active object, or none.
    template <typename T>
    T* FindObjectOfType() const {
        for (const Slot& slot : slots_) {
            if (!slot.object || slot.object->IsDestroyPending() || !slot.object->IsActive()) {
                continue;
            }
            if (T* found = slot.object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    /// Every component of type T on active objects, in object order.
    template <typename T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (const Slot& slot : slots_) {
            GameObject* o = slot.object.get();
            if (!o || o->IsDestroyPending() || !o->IsActive()) continue;
            for (const auto& c : o->Components()) {
                if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
            }
        }
        return found;
    }
    /// The first active, live object with this name, or none.
    GameObject* FindObject(std::string_view name) const;

    // --- Templates -----------------------------------------------------------------------

    void RegisterTemplate(std::string name, TemplateBuilder builder);
    bool HasTemplate(std::string_view name) const;
    /// Builds a clone of the named template; throws std::out_of_range for an unknown name.
    GameObject& Instantiate(std::string_view name);
    /// Builds a clone and places it at a world position and rotation, under `parent` when one
    /// is given (else at the scene root).
    GameObject& Instantiate(std::string_view name, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);

    // --- Scenes --------------------------------------------------------------------------

    void RegisterScene(int index, std::string name, SceneBuilder builder);
    /// Loads a scene, replacing the loaded ones (objects kept across loads stay). Outside a
    /// frame the load happens now; during a frame at its end; from a hook, routine or scene
    /// builder outside a frame at the start of the next Step. Throws std::out_of_range for an
    /// unknown scene.
    void LoadScene(int index);
    void LoadScene(std::string_view name);
    /// Loads a scene beside the loaded ones.
    void LoadSceneAdditive(int index);
    /// Whether a scene with this index or name is registered, so that it can be loaded.
    bool HasScene(int index) const { return scenes_.contains(index); }
    bool HasScene(std::string_view name) const;
    /// The scene that new objects join; -1 before the first load.
    int ActiveScene() const { return activeScene_; }
    std::size_t LoadedSceneCount() const { return loadedScenes_.size(); }

    // --- Frame loop ----------------------------------------------------------------------

    /// Runs one frame of `dt` seconds (before time scale).
    void Step(float dt);
    const FrameTime& Time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale; }
    /// Called once per frame after the late updates; the renderer installs itself here.
    void SetRenderCallback(std::function<void()> render) { render_ = std::move(render); }
    /// The render callback installed now; empty without one.
    const std::function<void()>& RenderCallback() const { return render_; }
    bool InFrame() const { return inFrame_; }
    /// Touches and screen size, set by the backend before each frame.
    Input& GetInput() { return input_; }
    const Input& GetInput() const { return input_; }

    // --- Routines (used by Component) ----------------------------------------------------

    void StartRoutine(Component& owner, Routine routine,
                      std::shared_ptr<const void> keepAlive = nullptr);
    void StopRoutines(const Component& owner);

private:
    friend class Component;
    friend class GameObject;

    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 1;
    };
    struct RoutineEntry {
        Component* owner;
        Routine::Handle handle;
        std::uint64_t suspendedFrame;
        /// Released only after the frame is destroyed: the routine's body may use it to the end.
        std::shared_ptr<const void> keepAlive;
        bool cancelled = false;
    };
    /// Counts nested hook, routine and scene-builder calls, during which a load must wait.
    class DispatchScope {
    public:
        explicit DispatchScope(Engine& engine) : engine_(engine) { ++engine_.dispatchDepth_; }
        ~DispatchScope() { --engine_.dispatchDepth_; }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        Engine& engine_;
    };
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };

    void RegisterComponent(Component& component);
    /// Runs a hook; a throwing hook stops its component.
    template <typename Hook>
    void Invoke(Component& component, const char* hookName, Hook&& hook);
    void CallCreateAndEnable(Component& component);
    /// The object went inactive: its routines end and OnDisable runs.
    void CallDisable(Component& component);
    /// OnDisable, if OnEnable was delivered.
    void DeliverDisable(Component& component);

    void RunPendingStarts();
    void RunPhysicsSteps();
    void RunRoutines();
    /// Resumes a routine; destroys it when it finished, failed or was cancelled meanwhile.
    void ResumeRoutine(std::size_t index);
    void EndOfFrame();
    void RequestLoad(int index, bool additive);
    void RunPendingLoad();
    /// Destroys the frames of the cancelled routines and of every routine run by a component
    /// of `object`.
    void DestroyRoutineFrames(const GameObject* object = nullptr);
    void DestroyPending();
    void DestroyNow(GameObject& object);
    void LoadSceneNow(int index, bool additive);
    int SceneIndex(std::string_view name) const;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Component*> components_;
    std::uint64_t nextSequence_ = 1;
    std::vector<RoutineEntry> routines_;
    std::vector<ObjectId> destroyQueue_;
    std::unordered_map<std::string, TemplateBuilder> templates_;
    std::unordered_map<int, SceneEntry> scenes_;
    std::vector<int> loadedScenes_;
    int activeScene_ = -1;
    std::optional<std::pair<int, bool>> pendingLoad_;
    FrameTime time_;
    float physicsAccumulator_ = 0.0f;
    std::function<void()> render_;
    bool inFrame_ = false;
    int dispatchDepth_ = 0;
    std::uint64_t serial_;
    Input input_;
};

}  // namespace turnery
