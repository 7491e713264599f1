/*
 * Answers touch queries straight from the given engine's input on each call, storing nothing but
 * the process-wide switch, which the queries themselves do not consult.
 */
#include "platform/core/TouchUtility.h"

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"

namespace turnery {

bool TouchUtility::Enabled() { return enabled_; }

void TouchUtility::SetEnabled(bool enabled) { enabled_ = enabled; }

int TouchUtility::TouchCount(const Engine& engine) {
    return static_cast<int>(engine.GetInput().Touches().size());
}

Touch TouchUtility::GetTouch(const Engine& engine, int index) {
    const std::vector<Touch>& touches = engine.GetInput().Touches();
    // The negative test comes first because the cast would turn -1 into a huge index; with 2
    // touches, 0 and 1 pass.
    if (index < 0 || static_cast<std::size_t>(index) >= touches.size()) {
        throw std::out_of_range("TouchUtility::GetTouch: no touch at index " +
                                std::to_string(index) + " of " + std::to_string(touches.size()));
    }
    return touches[static_cast<std::size_t>(index)];
}

bool TouchUtility::TouchedUI(const Engine& engine, int fingerId) {
    return engine.GetInput().IsFingerOverInterface(fingerId);
}

}  // namespace turnery
