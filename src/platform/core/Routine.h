#pragma once
// Routines: C++20 coroutines that a component runs across frames.
//
//   Routine Blink(float period) {
//       for (;;) { Toggle(); co_await Seconds{period}; }
//   }
//   ...  StartRoutine(Blink(0.5f));
//
// The first step runs at once inside StartRoutine. A suspended routine is resumed once per
// frame, after all per-frame updates and before the late updates: `co_await NextFrame{}` waits
// for the next frame, `co_await Seconds{t}` for t seconds of scaled frame time,
// `co_await WaitUntil{predicate}` until the predicate holds (asked at once, then once a frame).
// A routine ends when its body returns, or when its component's object is destroyed or
// deactivated; its frame, and the locals in it, are destroyed before its component is.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace turnery {

class Routine {
public:
    struct promise_type {
        enum class Wait { None, Frame, Seconds, Condition };
        Wait wait = Wait::None;
        float secondsLeft = 0.0f;
        std::function<bool()> condition;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine to the scheduler, which destroys it when it ends.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

/// Suspends the routine until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::promise_type::Wait::Frame;
    }
    void await_resume() const noexcept {}
};

/// Suspends the routine for a span of scaled frame time, in seconds.
struct Seconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::promise_type::Wait::Seconds;
        h.promise().secondsLeft = seconds;
    }
    void await_resume() const noexcept {}
};

/// Suspends the routine until `condition` returns true. It is asked at once, so a condition
/// that already holds does not wait, then once per frame where the routines run.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = Routine::promise_type::Wait::Condition;
        h.promise().condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace turnery
