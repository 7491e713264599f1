/*
 * Turns one frame's touches and scrolls into calls on the OrbitCamera. Update first brings
 * fingers_ up to date, spotting taps as fingers lift, then sends a drag or a pinch, then the
 * wheel, and finally Idle. It must run once per frame with the full list of touches, because dt
 * drives the tap timing and a finger missing from the list is dropped. Fingers the interface
 * claims wait in ignored_ until they end or begin anew.
 */
#include "showroom/OrbitGesture.h"

#include <algorithm>
#include <cmath>

namespace turnery {

void OrbitGesture::Update(const std::vector<Touch>& touches, const std::vector<ScrollInput>& scrolls,
                          Vector2 screen, float dt, OrbitCamera& orbit) {
    // The floor of 1 keeps the slop distances above zero for an empty screen size.
    const float side = std::max(1.0f, std::min(screen.x, screen.y));
    sinceTap_ += dt;
    for (auto& [id, finger] : fingers_) finger.age += dt;

    // The span of the first two fingers before this frame's moves.
    auto span = [this] {
        if (fingers_.size() < 2) return 0.0f;
        // The map is sorted by finger id, so the pair measured is the two lowest ids, not the two
        // that came down first.
        auto it = fingers_.begin();
        const Vector2 a = it->second.position;
        const Vector2 b = (++it)->second.position;
        return glm::length(a - b);
    };

    // Ignored fingers count here as well, so pressing a button also holds off the idle turn.
    bool touched = !touches.empty() || !scrolls.empty();
    const std::size_t countBefore = fingers_.size();
    const float spanBefore = span();
    Vector2 oneFingerDelta{0.0f};
    bool lost = false;
    for (const Touch& touch : touches) {
        const bool ignored = std::find(ignored_.begin(), ignored_.end(), touch.fingerId) != ignored_.end();
        const bool ends = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // A finger first seen in mid-touch is taken up as if it had just begun, unless it is
        // ending. A Began for a known id starts that finger afresh, since ids can be reused.
        if (touch.phase == TouchPhase::Began || (!ignored && !fingers_.contains(touch.fingerId) && !ends)) {
            fingers_.erase(touch.fingerId);
            std::erase(ignored_, touch.fingerId);
            if (overInterface && overInterface(touch.fingerId)) {
                ignored_.push_back(touch.fingerId);
                continue;
            }
            fingers_[touch.fingerId] = {touch.position, touch.position, 0.0f, false};
            continue;
        }
        if (ignored) {
            if (ends) std::erase(ignored_, touch.fingerId);
            continue;
        }
        auto it = fingers_.find(touch.fingerId);
        if (it == fingers_.end()) continue;
        Finger& finger = it->second;
        // The move is added before position is overwritten, and summed because one finger may
        // appear more than once in the list.
        if (countBefore == 1) oneFingerDelta += touch.position - finger.position;
        finger.position = touch.position;
        // The flag is never cleared while the finger is down, so one that wanders off and returns
        // is no tap. With a smaller side of 1000 pixels the limit is 30.
        if (glm::length(finger.position - finger.start) > kTapSlop * side) finger.moved = true;
        if (ends) {
            const bool tap = !finger.moved && finger.age <= kTapSeconds;
            // The time is taken as the second tap lifts, so how long it was held counts towards
            // the limit.
            if (tap && sinceTap_ <= kDoubleTapSeconds &&
                glm::length(finger.start - lastTap_) <= kDoubleTapSlop * side) {
                orbit.Reset();
                // The large value stops a third quick tap from pairing with the second and
                // resetting again.
                sinceTap_ = 1e9f;
            } else if (tap) {
                sinceTap_ = 0.0f;
                lastTap_ = finger.start;
            }
            fingers_.erase(it);
            lost = true;
        }
    }

    // A finger the backend no longer reports is gone, whatever its last phase said.
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        const int id = it->first;
        if (std::none_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; })) {
            it = fingers_.erase(it);
            lost = true;
        } else {
            ++it;
        }
    }

    // Moves count only while the same fingers stay down: a finger that came or went makes the
    // new positions the base of the next frame.
    if (!lost && fingers_.size() == countBefore) {
        if (countBefore == 1 && (oneFingerDelta.x != 0.0f || oneFingerDelta.y != 0.0f)) {
            orbit.Drag({oneFingerDelta.x / std::max(screen.x, 1.0f),
                        oneFingerDelta.y / std::max(screen.y, 1.0f)});
        } else if (countBefore >= 2) {
            const float spanNow = span();
            // Spans of a pixel or less are skipped, as their ratio would be huge or undefined.
            if (spanBefore > 1.0f && spanNow > 1.0f && spanNow != spanBefore) {
                orbit.Pinch(spanNow / spanBefore);
            }
        }
    }
    for (const ScrollInput& scroll : scrolls) orbit.Wheel(scroll.delta.y);
    touched = touched || !fingers_.empty();
    orbit.Idle(dt, touched);
}

}  // namespace turnery
