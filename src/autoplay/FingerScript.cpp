/*
 * Lays gestures down as a queue of steps, which NextFrame then plays back one frame at a time. A
 * step holding an action takes no frame of its own and runs on the way to the next touch or empty
 * frame.
 */
#include "autoplay/FingerScript.h"

#include <algorithm>

namespace turnery {

void FingerScript::Push(TouchPhase phase, Vector2 pixel) {
    steps_.push_back({{Touch{0, pixel, phase}}, {}});
    // Hold and Release reuse this place; Wait and Mark leave it as it is.
    last_ = pixel;
}

void FingerScript::Tap(Vector2 pixel) {
    Push(TouchPhase::Began, pixel);
    Push(TouchPhase::Ended, pixel);
}

void FingerScript::Press(Vector2 pixel) { Push(TouchPhase::Began, pixel); }

void FingerScript::Drag(std::span<const Vector2> pixels) {
    for (const Vector2& p : pixels) Push(TouchPhase::Moved, p);
}

void FingerScript::Hold(int frames) {
    for (int i = 0; i < frames; ++i) Push(TouchPhase::Stationary, last_);
}

void FingerScript::Release() { Push(TouchPhase::Ended, last_); }

void FingerScript::Wait(int frames) {
    for (int i = 0; i < frames; ++i) steps_.push_back({});
}

void FingerScript::Mark(std::function<void()> action) { steps_.push_back({{}, std::move(action)}); }

std::size_t FingerScript::FramesLeft() const {
    // Marks are left out: a Tap, a Mark and a Wait(3) count as 5.
    return static_cast<std::size_t>(
        std::count_if(steps_.begin(), steps_.end(), [](const Step& s) { return !s.mark; }));
}

std::vector<Touch> FingerScript::NextFrame() {
    while (!steps_.empty() && steps_.front().mark) {
        // Taken off first: the mark may queue more.
        std::function<void()> mark = std::move(steps_.front().mark);
        steps_.pop_front();
        mark();
    }
    // Tested again because the marks may have been the last steps queued.
    if (steps_.empty()) return {};
    std::vector<Touch> touches = std::move(steps_.front().touches);
    steps_.pop_front();
    return touches;
}

}  // namespace turnery
