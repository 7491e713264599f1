#pragma once
// GUIEventCallback: a listener of interface events, one operation on one object.
//
//   auto cb = GUIEventCallback::Bind<&CanvasController::OnStartLevel>(this);
//   auto fn = GUIEventCallback::Function<&LogEvent>();
//
// Two callbacks are equal when they call the same operation on the same object, so a
// callback made afresh from the same member and object equals the one registered earlier and
// can remove it. The operation takes the payload (const GUIEventPayload&) or nothing and
// returns nothing. A callback does not keep its object alive; a default-made one calls nothing.

#include <type_traits>

#include "events/GUIEventPayload.h"

namespace turnery {

class GUIEventCallback {
  public:
    /// The empty callback: calls nothing, equals only other empty callbacks.
    GUIEventCallback() = default;

    /// Calls `Method` (a member function of T or of a base of T) on `target`.
    template <auto Method, typename T>
    static GUIEventCallback Bind(T* target) {
        using Class = typename MemberClass<decltype(Method)>::type;
        static_assert(std::is_base_of_v<Class, T>, "the method must belong to the target");
        // The object is stored as a pointer to the method's class, so that callbacks made from
        // a derived pointer and from a base pointer to the same object compare equal.
        Class* object = target;
        return GUIEventCallback(const_cast<std::remove_const_t<Class>*>(object),
                                &CallMember<Method, std::remove_const_t<Class>>);
    }

    /// Calls the free function `Fn`.
    template <auto Fn>
    static GUIEventCallback Function() {
        return GUIEventCallback(nullptr, &CallFunction<Fn>);
    }

    /// True unless this is the empty callback.
    explicit operator bool() const { return call_ != nullptr; }
    /// Runs the operation with the payload; the empty callback does nothing.
    void operator()(const GUIEventPayload& payload) const {
        if (call_ != nullptr) call_(target_, payload);
    }
    /// Same operation on the same object.
    bool operator==(const GUIEventCallback& other) const {
        return target_ == other.target_ && call_ == other.call_;
    }

  private:
    using Trampoline = void (*)(void*, const GUIEventPayload&);

    template <typename M>
    struct MemberClass;
    template <typename C, typename R, typename... A>
    struct MemberClass<R (C::*)(A...)> {
        using type = C;
    };
    template <typename C, typename R, typename... A>
    struct MemberClass<R (C::*)(A...) const> {
        using type = const C;
    };
    template <typename C, typename R, typename... A>
    struct MemberClass<R (C::*)(A...) noexcept> {
        using type = C;
    };
    template <typename C, typename R, typename... A>
    struct MemberClass<R (C::*)(A...) const noexcept> {
        using type = const C;
    };

    template <auto Method, typename C>
    static void CallMember(void* target, const GUIEventPayload& payload) {
        C* object = static_cast<C*>(target);
        if constexpr (std::is_invocable_v<decltype(Method), C*, const GUIEventPayload&>) {
            (object->*Method)(payload);
        } else {
            static_assert(std::is_invocable_v<decltype(Method), C*>,
                          "a listener takes the payload or nothing");
            (void)payload;
            (object->*Method)();
        }
    }

    template <auto Fn>
    static void CallFunction(void*, const GUIEventPayload& payload) {
        if constexpr (std::is_invocable_v<decltype(Fn), const GUIEventPayload&>) {
            Fn(payload);
        } else {
            static_assert(std::is_invocable_v<decltype(Fn)>,
                          "a listener takes the payload or nothing");
            (void)payload;
            Fn();
        }
    }

    GUIEventCallback(void* target, Trampoline call) : target_(target), call_(call) {}

    void* target_ = nullptr;
    Trampoline call_ = nullptr;
};

}  // namespace turnery
