/*
 * Joins or empties the frame's events and passes a finger's position to the hit test.
 */
#include "platform/core/Input.h"

namespace turnery {

void Input::ClearFrameEvents() {
    scrolls_.clear();
    keyboard_.clear();
}

std::string Input::TypedText() const {
    std::string text;
    for (const KeyboardInput& event : keyboard_) text += event.text;
    return text;
}

bool Input::IsFingerOverInterface(int fingerId) const {
    if (!hitTest_) return false;
    for (const Touch& t : touches_) {
        if (t.fingerId == fingerId) return hitTest_(t.position);
    }
    // A finger with no touch this frame counts as off the interface.
    return false;
}

}  // namespace turnery
