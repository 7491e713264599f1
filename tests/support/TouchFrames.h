#pragma once
// StepWithTouches: one frame of an engine with the given touches as its input, the way a
// backend feeds a frame.

#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"

namespace turnery {

/// Sets `touches` as the frame's touches and steps the engine by `dt` seconds.
inline void StepWithTouches(Engine& engine, std::vector<Touch> touches, float dt) {
    engine.GetInput().SetTouches(std::move(touches));
    engine.Step(dt);
}

}  // namespace turnery
