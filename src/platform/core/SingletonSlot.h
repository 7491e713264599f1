#pragma once
// SingletonSlot<T>: the registration behind a component that has at most one live instance.
//
//   static SingletonSlot<LevelManager> slot;
//   OnCreate:  if (!slot.Claim(*this)) { engine().Destroy(gameObject()); return; }
//   OnDestroy: slot.Release(*this);
//   Instance:  return slot.FindOrCreate("LevelManager");
//
// The slot answers none once the registered component's object is destroyed or on its way out,
// and only the registered component can clear it, so a duplicate that destroys itself never
// unregisters the original.

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace turnery {

template <typename T>
class SingletonSlot {
  public:
    /// The registered instance while its object lives and is not being destroyed, or none.
    T* Live() const {
        T* instance = handle_.Get();
        if (instance == nullptr || instance->gameObject().IsDestroyPending()) return nullptr;
        return instance;
    }

    /// Registers `candidate` unless another live instance is registered; true when it is (or
    /// already was) the registered one.
    bool Claim(T& candidate) {
        if (T* live = Live(); live != nullptr && live != &candidate) return false;
        handle_ = Ref<T>(&candidate);
        registered_ = &candidate;
        return true;
    }

    /// The registered live instance; else an active one in the current engine's loaded scenes,
    /// which is registered; else a new object `name` with a new T, which registers itself in
    /// its OnCreate. Throws std::logic_error without a current engine.
    T& FindOrCreate(const char* name) {
        if (T* live = Live()) return *live;
        Engine* engine = Engine::Current();
        if (engine == nullptr) {
            throw std::logic_error(std::string(name) + "::Instance needs a running engine");
        }
        if (T* found = engine->FindObjectOfType<T>()) {
            Claim(*found);
            return *found;
        }
        return engine->CreateObject(name).template AddComponent<T>();
    }

    /// Clears the registration when `instance` is the registered one.
    void Release(const T& instance) {
        if (registered_ != &instance) return;
        handle_.Reset();
        registered_ = nullptr;
    }

  private:
    Ref<T> handle_;
    /// Identifies the registered instance even after its handle answers none.
    const T* registered_ = nullptr;
};

}  // namespace turnery
