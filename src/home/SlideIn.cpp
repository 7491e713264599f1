/*
 * Plays the arrival of an interface rectangle: enabling shifts it by the offset and starts a
 * routine that shrinks the shift to zero frame by frame.
 */
#include "home/SlideIn.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace turnery {

void SlideIn::OnEnable() {
    auto* rect = gameObject().GetComponent<ui::RectTransform>();
    if (rect == nullptr) {
        throw std::logic_error("SlideIn: " + gameObject().Name() + " has no RectTransform");
    }
    // Taken only once, so later enables return to this same place, even if other code has moved
    // the rectangle since.
    if (!haveRest_) {
        rest_ = rect->anchoredPosition;
        haveRest_ = true;
    }
    Place(offset);
    StartRoutine(Move());
}

void SlideIn::OnDisable() {
    moving_ = false;
    if (haveRest_) Place(Vector2(0.0f));
}

void SlideIn::Place(Vector2 shift) {
    gameObject().GetComponent<ui::RectTransform>()->anchoredPosition = rest_ + shift;
}

Routine SlideIn::Move() {
    moving_ = true;
    float t = 0.0f;
    while (t < duration) {
        co_await NextFrame{};
        t += engine().Time().unscaledDeltaTime;
        // Halfway through, u = 0.5 gives eased = 0.875, so an offset of -60 has shrunk to -7.5.
        const float u = std::clamp(t / std::max(duration, 1e-6f), 0.0f, 1.0f);
        const float eased = 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u);  // fast in, soft stop
        Place(offset * (1.0f - eased));
    }
    Place(Vector2(0.0f));
    moving_ = false;
}

}  // namespace turnery
