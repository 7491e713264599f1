/*
 * Forwards touch queries to the current engine's input, looking the engine up again on each call
 * and answering "no touches" or "not over the interface" when there is none.
 */
#include "carving/TouchUtility.h"

#include <stdexcept>
#include <string>

#include "platform/Engine.h"

namespace turnery {

bool TouchUtility::Enabled() { return enabled_; }

void TouchUtility::SetEnabled(bool enabled) { enabled_ = enabled; }

int TouchUtility::TouchCount() {
    const Engine* engine = Engine::Current();
    return engine == nullptr ? 0 : static_cast<int>(engine->GetInput().Touches().size());
}

const Touch& TouchUtility::GetTouch(int index) {
    // Without an engine the count is 0, so every index throws here and the dereference of
    // Engine::Current() below is never reached with null.
    if (index < 0 || index >= TouchCount()) {
        throw std::out_of_range("TouchUtility::GetTouch: no touch at index " +
                                std::to_string(index));
    }
    return Engine::Current()->GetInput().Touches()[static_cast<std::size_t>(index)];
}

bool TouchUtility::TouchedUI(int fingerId) {
    const Engine* engine = Engine::Current();
    return engine != nullptr && engine->GetInput().IsFingerOverInterface(fingerId);
}

}  // namespace turnery
