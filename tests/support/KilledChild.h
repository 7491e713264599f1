#pragma once
// RunKilledChild: forks a child that writes to the disk, SIGKILLs it at a chosen moment, and
// tells how it ended, for tests of what a killed writer leaves behind.
//
//   const KilledRun run = RunKilledChild([&](int started) {
//       OpenTheStore();
//       SignalStarted(started);   // from here on the kill may fall
//       WriteForever();           // never returns: ends with ::_exit
//   }, std::chrono::microseconds(300));
//   ASSERT_TRUE(run.started);
//   if (run.killed) CheckTheStore();
//
// The child kills itself where it knows the moment (a step hook that raises SIGKILL); the
// parent kills it after `killAfter` from its signal when the moment is to fall at random.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

namespace turnery {

using Microseconds = std::chrono::duration<double, std::micro>;

/// How a child of RunKilledChild ended.
struct KilledRun {
    /// The child signalled that it had started before it ended.
    bool started = false;
    /// It ended by SIGKILL.
    bool killed = false;
    /// It exited on its own with status 0.
    bool exitedCleanly = false;
    /// Its exit status when it exited on its own, else -1.
    int exitStatus = -1;
    /// From its signal to its end.
    Microseconds ran{0};
};

/// Tells the parent, through the descriptor RunKilledChild passed in, that the child has
/// started; exits the child with status 3 when the parent cannot be told.
inline void SignalStarted(int started) {
    const char ready = 1;
    if (::write(started, &ready, 1) != 1) ::_exit(3);
}

/// Forks a child that runs `body(started)` and must end with ::_exit, never returning; it calls
/// SignalStarted(started) once it is ready. With `killAfter`, the parent SIGKILLs the child
/// that long after its signal (not at all when it never signalled). Waits for the child.
/// Returns an empty run (nothing started) when the pipe or the fork fails.
inline KilledRun RunKilledChild(const std::function<void(int started)>& body,
                                std::optional<Microseconds> killAfter = std::nullopt) {
    KilledRun run;
    int started[2];
    if (::pipe(started) != 0) return run;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(started[0]);
        ::close(started[1]);
        return run;
    }
    if (child == 0) {
        ::close(started[0]);
        body(started[1]);
        ::_exit(2);  // the body returned, which it must not
    }
    ::close(started[1]);
    char ready = 0;
    run.started = ::read(started[0], &ready, 1) == 1;
    ::close(started[0]);
    const auto began = std::chrono::steady_clock::now();
    if (killAfter && run.started) {
        std::this_thread::sleep_for(*killAfter);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) {
        run.started = false;
        return run;
    }
    run.ran = std::chrono::steady_clock::now() - began;
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) {
        run.exitStatus = WEXITSTATUS(status);
        run.exitedCleanly = run.exitStatus == 0;
    }
    return run;
}

}  // namespace turnery
