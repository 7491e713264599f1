#pragma once
// FingerScript: what one finger (id 0) does on the screen, frame by frame, queued ahead.
//
//   FingerScript finger;
//   finger.Tap({120, 80});                 // down in one frame, up in the next
//   finger.Press(from);                    // down
//   finger.Drag(points);                   // one move a frame, through each point
//   finger.Release();                      // up where it is
//   finger.Wait(30);                       // no touch for 30 frames
//   finger.Mark([] { ... });               // runs when the frames before it have been taken
//   std::vector<Touch> touches = finger.NextFrame();   // this frame's touches (none or one)
//
// Positions are screen pixels from the lower-left corner, as the backend reports touches. A
// release reports the phase Ended at the last position, as a lifted finger does.

#include <deque>
#include <functional>
#include <span>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Math.h"

namespace turnery {

class FingerScript {
  public:
    /// Puts the finger down at `pixel` for one frame and lifts it in the next.
    void Tap(Vector2 pixel);
    /// Puts the finger down at `pixel`.
    void Press(Vector2 pixel);
    /// Moves the held finger through `pixels`, one a frame.
    void Drag(std::span<const Vector2> pixels);
    /// Keeps the held finger still for `frames` frames.
    void Hold(int frames);
    /// Lifts the held finger where it is.
    void Release();
    /// Leaves the screen untouched for `frames` frames.
    void Wait(int frames);
    /// Runs `action` when NextFrame reaches this place (before that frame's touches).
    void Mark(std::function<void()> action);

    /// True when nothing is queued.
    bool Empty() const { return steps_.empty(); }
    /// Frames queued.
    std::size_t FramesLeft() const;
    /// The next frame's touches (runs the marks before it); none when the queue is empty.
    std::vector<Touch> NextFrame();
    /// Drops everything queued (a held finger is not lifted).
    void Clear() { steps_.clear(); }

  private:
    struct Step {
        /// The frame's touch, or none; ignored for a mark.
        std::vector<Touch> touches;
        /// The action of a Mark, run when NextFrame reaches it; empty for a frame of touches.
        std::function<void()> mark;
    };
    void Push(TouchPhase phase, Vector2 pixel);

    std::deque<Step> steps_;
    Vector2 last_{0.0f};
};

}  // namespace turnery
