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
// for the next frame, `co_await Seconds{t}` for t seconds of scaled frame time. A routine ends
// when its body returns, or when its component's object is destroyed or deactivated.

#include <coroutine>
#include <exception>
#include <utility>

namespace turnery {

class Routine {
public:
    struct promise_type {
        enum class Wait { None, Frame, Seconds };
        Wait wait = Wait::None;
        float secondsLeft = 0.0f;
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

}  // namespace turnery
