#pragma once
// OrbitGesture: reads the touch screen and the wheel for an OrbitCamera.
//
//   gesture.Update(input.Touches(), input.Scrolls(), screenSize, dt, orbit);   // every frame
//
// One finger drags (turn and tilt); two fingers pinch (the camera follows the ratio of their
// span) and do not turn; a third finger is ignored. When fingers come or go the gesture takes
// the new fingers' places as its base, so the view never jumps. Two quick taps close together
// reset the view. Fingers that began over an interface element (as `overInterface` says) are
// not the gesture's: the buttons have them.

#include <functional>
#include <map>
#include <vector>

#include "platform/core/Input.h"
#include "showroom/OrbitCamera.h"

namespace turnery {

class OrbitGesture {
  public:
    /// A tap: a touch that ends within this time having moved less than kTapSlop.
    static constexpr float kTapSeconds = 0.3f;
    /// Screen fraction (of the smaller side) a tap may move.
    static constexpr float kTapSlop = 0.03f;
    /// A double tap: the second tap's start within this time of the first's end, and within
    /// kDoubleTapSlop of it.
    static constexpr float kDoubleTapSeconds = 0.4f;
    static constexpr float kDoubleTapSlop = 0.08f;

    /// Whether a finger's position is over an interface element (checked when it begins).
    std::function<bool(int fingerId)> overInterface;

    /// Applies this frame's touches and wheel turns to `orbit`, and lets it turn on its own
    /// when nothing touched it. `screen` is the screen's size in pixels.
    void Update(const std::vector<Touch>& touches, const std::vector<ScrollInput>& scrolls,
                Vector2 screen, float dt, OrbitCamera& orbit);

    /// Fingers the gesture follows now.
    std::size_t FingerCount() const { return fingers_.size(); }

  private:
    struct Finger {
        Vector2 position;
        Vector2 start;
        float age = 0.0f;
        bool moved = false;
    };

    std::map<int, Finger> fingers_;
    std::vector<int> ignored_;
    float sinceTap_ = 1e9f;
    Vector2 lastTap_{0.0f};
};

}  // namespace turnery
