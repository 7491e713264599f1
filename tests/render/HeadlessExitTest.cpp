// The headless backend at process exit: the software renderer's worker threads are gone by the
// time exit handlers registered before the display run. LeakSanitizer registers its leak check
// that way, at start-up; its thread tracer crashed on the renderer's threads when they still
// ran.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Input.h"

namespace turnery {
namespace {

/// Number of threads of this process.
int ThreadCount() {
    int count = 0;
    DIR* tasks = ::opendir("/proc/self/task");
    if (tasks == nullptr) return -1;
    while (const dirent* entry = ::readdir(tasks)) {
        if (entry->d_name[0] != '.') ++count;
    }
    ::closedir(tasks);
    return count;
}

int threadsBeforeRendering = 0;

TEST(HeadlessBackendDeathTest, RendererThreadsAreGoneWhenEarlierExitHandlersRun) {
    // A fresh process, so that the display is first opened below, after the handler.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            threadsBeforeRendering = ThreadCount();
            std::atexit([] { std::_Exit(ThreadCount() == threadsBeforeRendering ? 0 : 3); });
            {
                HeadlessBackend::Settings settings;
                settings.width = 16;
                settings.height = 16;
                HeadlessBackend backend(settings);
                Input input;
                backend.BeginFrame(input);
                backend.EndFrame();
                (void)backend.ReadPixels();
            }
            std::exit(1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace turnery
