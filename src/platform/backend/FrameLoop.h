#pragma once
// FrameLoop: the one frame loop that every backend runs.
//
// Each frame: the backend reads its events (touches and screen size onto the engine's
// input); a replay, when given, replaces the touches with the frame's recorded ones, and a
// touch source (a player bot) with the touches it makes; a recorder, when given, writes the
// touches the frame runs with; the engine runs the frame
// (Engine::Step with the backend's frame duration, including the render callback); the
// backend shows it; `afterFrame` runs. The loop ends when the backend quits, after
// `frameLimit` frames (0: no limit), or when `afterFrame` returns false.
//
// The CPU time of every Engine::Step is measured with the steady clock (the only wall-clock
// readings, and they do not feed the game), and so is its update share: the time from the
// step's start until the engine calls its render callback, that is, everything the frame does
// before it submits its draw calls. For that the loop wraps the engine's render callback for
// the length of the run and puts the original back when it ends.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Input.h"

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
        /// Makes the touches of frame `frame` (from 0), replacing the backend's and the
        /// replay's; called before the frame runs, after the previous one was shown.
        std::function<std::vector<Touch>(std::size_t frame)> touchSource;
    };

    struct Result {
        /// Frames run.
        std::size_t frames = 0;
        /// CPU time of each frame's Engine::Step, milliseconds.
        std::vector<double> stepMilliseconds;
        /// CPU time of each frame's Engine::Step before its render callback, milliseconds
        /// (the whole step in a frame without one).
        std::vector<double> updateMilliseconds;

        double MeanMilliseconds() const;
        /// The percentile (nearest rank) of the step times; 0 without frames.
        double PercentileMilliseconds(double percentile) const;
        /// The percentile (nearest rank) of `values` over frames [first, last); 0 when the
        /// range holds no frame.
        static double Percentile(const std::vector<double>& values, double percentile,
                                 std::size_t first = 0, std::size_t last = SIZE_MAX);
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
