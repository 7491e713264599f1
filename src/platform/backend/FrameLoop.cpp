#include "platform/backend/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>

#include "platform/Engine.h"
#include "platform/ReplayFile.h"
#include "platform/ReplayRecorder.h"
#include "platform/backend/Backend.h"

namespace turnery {

double FrameLoop::Result::MeanMilliseconds() const {
    if (stepMilliseconds.empty()) return 0.0;
    return std::accumulate(stepMilliseconds.begin(), stepMilliseconds.end(), 0.0) /
           static_cast<double>(stepMilliseconds.size());
}

double FrameLoop::Result::PercentileMilliseconds(double percentile) const {
    if (stepMilliseconds.empty()) return 0.0;
    std::vector<double> sorted = stepMilliseconds;
    std::sort(sorted.begin(), sorted.end());
    const double rank = std::ceil(percentile / 100.0 * static_cast<double>(sorted.size()));
    const std::size_t index =
        std::clamp<std::size_t>(static_cast<std::size_t>(rank), 1, sorted.size()) - 1;
    return sorted[index];
}

FrameLoop::Result FrameLoop::Run(Engine& engine, Backend& backend, const Settings& settings,
                                 const std::function<bool(std::size_t frame)>& afterFrame) {
    Result result;
    Input& input = engine.GetInput();
    while (settings.frameLimit == 0 || result.frames < settings.frameLimit) {
        if (!backend.BeginFrame(input)) break;
        if (settings.replay) {
            const std::size_t index = result.frames;
            input.SetTouches(
                index < settings.replay->FrameCount()
                    ? settings.replay->TouchesFor(index, input.ScreenWidth(), input.ScreenHeight())
                    : std::vector<Touch>{});
            input.SetKeyboard(index < settings.replay->FrameCount()
                                  ? settings.replay->GetFrame(index).keyboard
                                  : std::vector<KeyboardInput>{});
        }
        if (settings.recorder) {
            settings.recorder->WriteFrame(input.ScreenWidth(), input.ScreenHeight(),
                                          input.Touches(), input.Keyboard());
        }
        const float dt = backend.FrameDuration();
        const auto start = std::chrono::steady_clock::now();
        engine.Step(dt);
        const auto end = std::chrono::steady_clock::now();
        result.stepMilliseconds.push_back(
            std::chrono::duration<double, std::milli>(end - start).count());
        backend.EndFrame();
        ++result.frames;
        if (afterFrame && !afterFrame(result.frames)) break;
    }
    return result;
}

}  // namespace turnery
