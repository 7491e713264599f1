/*
 * Drops per-frame events but keeps touches_, and passes a finger's current position to the
 * installed hit test.
 */
#include "platform/Input.h"

namespace turnery {

void Input::ClearFrameEvents() {
    scrolls_.clear();
    typedText_.clear();
    editKeys_.clear();
}

bool Input::IsFingerOverInterface(int fingerId) const {
    if (!hitTest_) return false;
    for (const Touch& t : touches_) {
        if (t.fingerId == fingerId) return hitTest_(t.position);
    }
    return false;
}

}  // namespace turnery
