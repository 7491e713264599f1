#pragma once
// Frame time as the game reads it. Nothing in the game reads the wall clock: the backend or a
// test hands the engine each frame's duration.

#include <cstdint>

namespace turnery {

struct FrameTime {
    /// Duration of a physics step, seconds.
    static constexpr float fixedDeltaTime = 0.02f;

    /// This frame's duration times timeScale, seconds (fixedDeltaTime during a physics step).
    float deltaTime = 0.0f;
    /// This frame's duration as handed in, seconds.
    float unscaledDeltaTime = 0.0f;
    /// Factor applied to frame time; 0 pauses routines' waits and physics.
    float timeScale = 1.0f;
    /// Sum of scaled frame times since the engine started, seconds.
    double time = 0.0;
    /// Number of frames begun since the engine started; 1 during the first Step.
    std::uint64_t frameCount = 0;
};

}  // namespace turnery
