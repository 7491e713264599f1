/*
 * Runs the engine frame by frame against a backend and times each step. Run and RunFrame share
 * Frame, which gathers the input, lets a replay and then a touch source override it, records what
 * is left, steps the engine and shows the picture. RenderStartProbe hooks the engine's render
 * callback to split the step time at the start of rendering. The Result passed through the calls
 * holds the timings and the frame count, which also serves as the replay index.
 */
#include "platform/backend/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <numeric>

#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/ReplayFile.h"
#include "platform/core/ReplayRecorder.h"

namespace turnery {

// The 0.0 start value keeps the sum in double, and the empty check avoids dividing by zero.
double FrameLoop::Result::MeanMilliseconds() const {
    if (stepMilliseconds.empty()) return 0.0;
    return std::accumulate(stepMilliseconds.begin(), stepMilliseconds.end(), 0.0) /
           static_cast<double>(stepMilliseconds.size());
}

double FrameLoop::Result::PercentileMilliseconds(double percentile) const {
    return Percentile(stepMilliseconds, percentile);
}

double FrameLoop::Result::Percentile(const std::vector<double>& values, double percentile,
                                     std::size_t first, std::size_t last) {
    // Cuts the default SIZE_MAX down to the end of the list.
    last = std::min(last, values.size());
    if (first >= last) return 0.0;
    // Sorts a copy, so `values` stays in frame order.
    std::vector<double> sorted(values.begin() + static_cast<std::ptrdiff_t>(first),
                               values.begin() + static_cast<std::ptrdiff_t>(last));
    std::sort(sorted.begin(), sorted.end());
    // With 10 values, percentile 95 gives ceil(9.5) = 10, so index 9, the largest; percentile 50
    // gives index 4. Percentile 0 gives rank 0, which the clamp raises to 1, the smallest value.
    const double rank = std::ceil(percentile / 100.0 * static_cast<double>(sorted.size()));
    const std::size_t index =
        std::clamp<std::size_t>(static_cast<std::size_t>(rank), 1, sorted.size()) - 1;
    return sorted[index];
}

namespace {

using Clock = std::chrono::steady_clock;

/// Wraps the engine's render callback so that it notes when the render begins, and puts the
/// original back when the run ends (also when a frame throws).
class RenderStartProbe {
  public:
    // Without a render callback nothing is wrapped, and rendered_ stays false.
    explicit RenderStartProbe(Engine& engine) : engine_(engine), inner_(engine.RenderCallback()) {
        if (!inner_) return;
        engine_.SetRenderCallback([this] {
            renderStart_ = Clock::now();
            rendered_ = true;
            inner_();
        });
    }
    ~RenderStartProbe() {
        if (inner_) engine_.SetRenderCallback(inner_);
    }
    // The installed callback holds `this`, so the probe must stay where it was built.
    RenderStartProbe(const RenderStartProbe&) = delete;
    RenderStartProbe& operator=(const RenderStartProbe&) = delete;

    /// Forgets the last frame's render.
    void BeginFrame() { rendered_ = false; }
    /// When this frame's render began, or `otherwise` when it did not run.
    Clock::time_point RenderStart(Clock::time_point otherwise) const {
        return rendered_ ? renderStart_ : otherwise;
    }

  private:
    Engine& engine_;
    // A copy of the original, needed because the wrapper takes its place in the engine.
    std::function<void()> inner_;
    Clock::time_point renderStart_{};
    bool rendered_ = false;
};

/// One frame of the loop, counted in `result`; false, with no frame run, at the frame limit
/// or when the backend quits.
bool Frame(Engine& engine, Backend& backend, const FrameLoop::Settings& settings,
           FrameLoop::Result& result, RenderStartProbe& probe) {
    // Checked before BeginFrame, so no events are consumed for a frame that will not run.
    if (settings.frameLimit != 0 && result.frames >= settings.frameLimit) return false;
    Input& input = engine.GetInput();
    if (!backend.BeginFrame(input)) return false;
    // Comes after BeginFrame because the recorded touches are fetched for the screen size it has
    // just set.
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
    if (settings.touchSource) input.SetTouches(settings.touchSource(result.frames));
    // Written after the overrides, so the recording holds the touches and keys the engine is about
    // to see.
    if (settings.recorder) {
        settings.recorder->WriteFrame(input.ScreenWidth(), input.ScreenHeight(), input.Touches(),
                                      input.Keyboard());
    }
    const float dt = backend.FrameDuration();
    probe.BeginFrame();
    const auto start = Clock::now();
    engine.Step(dt);
    const auto end = Clock::now();
    result.stepMilliseconds.push_back(
        std::chrono::duration<double, std::milli>(end - start).count());
    // If a step takes 6 ms and rendering begins after 4, this adds 4; without a render, `end`
    // stands in and it adds 6.
    result.updateMilliseconds.push_back(
        std::chrono::duration<double, std::milli>(probe.RenderStart(end) - start).count());
    backend.EndFrame();
    // Counted last, so a step that throws is not counted and leaves no timing.
    ++result.frames;
    return true;
}

}  // namespace

FrameLoop::Result FrameLoop::Run(Engine& engine, Backend& backend, const Settings& settings,
                                 const std::function<bool(std::size_t frame)>& afterFrame) {
    Result result;
    RenderStartProbe probe(engine);
    while (Frame(engine, backend, settings, result, probe)) {
        // The count has already gone up: afterFrame gets 1 after the first frame, while
        // touchSource got 0 for it.
        if (afterFrame && !afterFrame(result.frames)) break;
    }
    return result;
}

bool FrameLoop::RunFrame(Engine& engine, Backend& backend, const Settings& settings,
                         Result& result) {
    // Lives for this one frame, so the engine has its own callback back between calls.
    RenderStartProbe probe(engine);
    return Frame(engine, backend, settings, result, probe);
}

}  // namespace turnery
