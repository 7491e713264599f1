#pragma once
// Input: the touches of the current frame and the screen they are on.
//
// The backend (desktop window, headless replay) sets each frame's touches before the frame
// runs, and with them the frame's other events: scroll-wheel turns under the pointer and the
// keyboard's typed text (UTF-8) and editing keys, in the order they came. Those hold only
// what happened since the last frame; a backend replaces them every frame. Positions are in
// pixels from the lower-left corner of the screen. Whether a finger is over an interface
// element is answered by the interface hit test that the interface layer installs; without
// one, nothing is over the interface.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace turnery {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A scroll-wheel turn under the pointer.
struct ScrollInput {
    /// Where the pointer was, pixels from the lower-left corner.
    Vector2 position{0.0f};
    /// Wheel steps: x to the right, y away from the user (content moves up); one notch is 1.
    Vector2 delta{0.0f};
};

/// The keys that edit text (other keys arrive as typed text or not at all).
enum class EditKey { Backspace, Delete, Enter, Escape, Left, Right, Home, End };

/// One keyboard event for text: typed text, or an editing key.
struct KeyboardInput {
    /// Typed text, UTF-8 (empty for a key).
    std::string text;
    /// The editing key, or none for typed text.
    std::optional<EditKey> key;
};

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

    /// This frame's scroll-wheel turns, in order.
    const std::vector<ScrollInput>& Scrolls() const { return scrolls_; }
    void SetScrolls(std::vector<ScrollInput> scrolls) { scrolls_ = std::move(scrolls); }
    /// This frame's typed text and editing keys, in the order they came.
    const std::vector<KeyboardInput>& Keyboard() const { return keyboard_; }
    void SetKeyboard(std::vector<KeyboardInput> events) { keyboard_ = std::move(events); }
    /// All text typed this frame, UTF-8, joined.
    std::string TypedText() const;
    /// Empties this frame's scrolls and keyboard events.
    void ClearFrameEvents();

    /// True while a text field has the keyboard: the desktop backend then takes Escape as
    /// an editing key instead of a request to quit, and turns on the platform's text input.
    bool WantsText() const { return wantsText_; }
    void SetWantsText(bool wants) { wantsText_ = wants; }

    /// True when the given finger's current touch lies over an interface element.
    bool IsFingerOverInterface(int fingerId) const;
    void SetInterfaceHitTest(InterfaceHitTest hitTest) { hitTest_ = std::move(hitTest); }

  private:
    std::vector<Touch> touches_;
    std::vector<ScrollInput> scrolls_;
    std::vector<KeyboardInput> keyboard_;
    bool wantsText_ = false;
    int screenWidth_ = 540;
    int screenHeight_ = 960;
    InterfaceHitTest hitTest_;
};

}  // namespace turnery
