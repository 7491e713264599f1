#pragma once
// TouchTracker: turns a platform's press, move and release events into each frame's touches.
//
// Contacts are keyed by the platform's own id (a finger id, or a key for the mouse). A new
// contact gets the smallest finger id not in use, so the first finger down (or the mouse) is
// finger 0. TakeFrame() reports every contact once per frame with its phase:
//   Began       pressed since the last frame (even if it also moved)
//   Moved       moved since the last frame
//   Stationary  held without moving
//   Ended       released since the last frame; a contact pressed and released within one
//               frame reports Began, then Ended in the next frame, so no tap is lost
//   Canceled    taken away by the platform (window lost focus)
// Ended and canceled contacts are dropped after being reported.

#include <cstdint>
#include <vector>

#include "platform/core/Input.h"

namespace turnery {

class TouchTracker {
  public:
    /// A contact goes down at `position` (pixels from the lower-left corner). A press of a
    /// contact that is already down counts as a move.
    void Press(std::int64_t key, Vector2 position);
    void Move(std::int64_t key, Vector2 position);
    void Release(std::int64_t key, Vector2 position);
    /// Cancels every contact that is down.
    void CancelAll();

    /// This frame's touches; advances the contacts to the next frame.
    std::vector<Touch> TakeFrame();
    /// True while the contact is down.
    bool IsDown(std::int64_t key) const;

  private:
    struct Contact {
        std::int64_t key;
        int fingerId;
        Vector2 position;
        bool began = true;
        bool moved = false;
        bool released = false;
        bool canceled = false;
    };

    Contact* Find(std::int64_t key);
    int FreeFingerId() const;

    std::vector<Contact> contacts_;
};

}  // namespace turnery
