#pragma once
// kWorkerLaunch: the std::launch policy for work handed to a worker with std::async. It runs
// on a thread of its own; a browser build without threads runs it when its result is first
// asked for instead.

#include <future>

namespace turnery {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr std::launch kWorkerLaunch = std::launch::deferred;
#else
inline constexpr std::launch kWorkerLaunch = std::launch::async;
#endif

}  // namespace turnery
