#pragma once
// Ref<T>: a reference to a scene object or one of its components that may outlive it.
// It answers none once the object has been destroyed (at the end of the frame of Destroy), and
// once the engine that held the object is gone.

#include <cstdint>
#include <type_traits>

#include "platform/core/Engine.h"

namespace turnery {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) {  // NOLINT(google-explicit-constructor): a Ref stands in for a pointer
        if (target == nullptr) return;
        ptr_ = target;
        if constexpr (std::is_base_of_v<GameObject, T>) {
            engine_ = &target->engine();
            id_ = target->Id();
        } else {
            engine_ = &target->gameObject().engine();
            id_ = target->gameObject().Id();
        }
        engineSerial_ = engine_->Serial();
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)

    /// The target while its object lives, otherwise none.
    T* Get() const {
        const bool live = engine_ != nullptr && Engine::IsLive(engine_, engineSerial_) &&
                          engine_->IsAlive(id_);
        return live ? ptr_ : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    Engine* engine_ = nullptr;
    std::uint64_t engineSerial_ = 0;
    ObjectId id_;
};

using ObjectRef = Ref<GameObject>;

}  // namespace turnery
