#pragma once
// Input: the touches of the current frame and the screen they are on.
//
// The backend (desktop window, headless replay) sets each frame's touches before the frame
// runs. Positions are in pixels from the lower-left corner of the screen. Whether a finger is
// over an interface element is answered by the interface hit test that the interface layer
// installs; without one, nothing is over the interface.

#include <functional>
#include <vector>

#include "platform/Math.h"

namespace turnery {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    /// Stable id of the finger for the length of its contact.
    int fingerId = 0;
    /// Pixels from the lower-left corner of the screen.
    Vector2 position{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    using InterfaceHitTest = std::function<bool(Vector2 pixelPosition)>;

    /// This frame's touches, in the order the backend reported them.
    const std::vector<Touch>& Touches() const { return touches_; }
    void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }

    /// Screen size in pixels.
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }

    /// True when the given finger's current touch lies over an interface element.
    bool IsFingerOverInterface(int fingerId) const;
    void SetInterfaceHitTest(InterfaceHitTest hitTest) { hitTest_ = std::move(hitTest); }

private:
    std::vector<Touch> touches_;
    int screenWidth_ = 540;
    int screenHeight_ = 960;
    InterfaceHitTest hitTest_;
};

}  // namespace turnery
