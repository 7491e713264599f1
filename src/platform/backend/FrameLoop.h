#pragma once
// FrameLoop: the one frame loop that every backend runs.
//
// Each frame: the backend reads its events (touches and screen size onto the engine's
// input); a replay, when given, replaces the touches with the frame's recorded ones; a
// recorder, when given, writes the touches the frame runs with; the engine runs the frame
// (Engine::Step with the backend's frame duration, including the render callback); the
// backend shows it; `afterFrame` runs. The loop ends when the backend quits, after
// `frameLimit` frames (0: no limit), or when `afterFrame` returns false.
//
// The CPU time of every Engine::Step is measured with the steady clock (this is the only
// wall-clock reading, and it does not feed the game).

#include <cstddef>
#include <functional>
#include <vector>

namespace turnery {

class Backend;
class Engine;
class ReplayFile;
class ReplayRecorder;

class FrameLoop {
  public:
    struct Settings {
        /// Frames to run; 0 runs until the backend quits.
        std::size_t frameLimit = 0;
        /// Touches to feed back; past its last frame there are no touches.
        const ReplayFile* replay = nullptr;
        /// Where to write each frame's touches.
        ReplayRecorder* recorder = nullptr;
    };

    struct Result {
        /// Frames run.
        std::size_t frames = 0;
        /// CPU time of each frame's Engine::Step, milliseconds.
        std::vector<double> stepMilliseconds;

        double MeanMilliseconds() const;
        /// The 99th percentile (nearest rank); 0 without frames.
        double PercentileMilliseconds(double percentile) const;
    };

    /// Runs frames as described above.
    static Result Run(Engine& engine, Backend& backend, const Settings& settings,
                      const std::function<bool(std::size_t frame)>& afterFrame = {});
    /// Runs one frame as Run does (for platforms whose loop is driven from outside, such as
    /// the browser's animation frames) and counts it in `result`. False, with no frame run,
    /// when the frame limit is reached or the backend quits.
    static bool RunFrame(Engine& engine, Backend& backend, const Settings& settings,
                         Result& result);
};

}  // namespace turnery
