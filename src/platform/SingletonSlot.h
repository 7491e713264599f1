#pragma once
// SingletonSlot<T>: the registration behind a component that has at most one live instance.
//
//   static SingletonSlot<LevelManager> slot;
//   OnCreate:  if (!slot.Claim(*this)) { engine().Destroy(gameObject()); return; }
//   OnDestroy: slot.Release(*this);
//   Instance:  if (T* live = slot.Live()) return *live; ... find or create one ...
//
// The slot answers none once the registered component's object is destroyed or on its way out,
// and only the registered component can clear it, so a duplicate that destroys itself never
// unregisters the original.

#include "platform/GameObject.h"
#include "platform/Ref.h"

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
