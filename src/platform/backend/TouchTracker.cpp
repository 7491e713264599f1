/*
 * Press, move and release events change a list of contacts as they arrive, and TakeFrame turns
 * that list once per frame into touches and clears the per-frame flags. A contact that has been
 * released or canceled stays in the list until it is reported, but further events no longer reach
 * it.
 */
#include "platform/backend/TouchTracker.h"

#include <algorithm>

namespace turnery {

TouchTracker::Contact* TouchTracker::Find(std::int64_t key) {
    for (Contact& c : contacts_) {
        if (c.key == key && !c.released && !c.canceled) return &c;
    }
    return nullptr;
}

bool TouchTracker::IsDown(std::int64_t key) const {
    return std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) {
        return c.key == key && !c.released && !c.canceled;
    });
}

// Contacts waiting to report their end still hold their id. If finger 0 lifts and presses again
// within one frame, the new contact gets id 1.
int TouchTracker::FreeFingerId() const {
    for (int id = 0;; ++id) {
        const bool used = std::any_of(contacts_.begin(), contacts_.end(),
                                      [&](const Contact& c) { return c.fingerId == id; });
        if (!used) return id;
    }
}

void TouchTracker::Press(std::int64_t key, Vector2 position) {
    if (Find(key)) {
        Move(key, position);
        return;
    }
    contacts_.push_back({key, FreeFingerId(), position});
}

void TouchTracker::Move(std::int64_t key, Vector2 position) {
    Contact* c = Find(key);
    if (!c || c->position == position) return;
    c->position = position;
    c->moved = true;
}

void TouchTracker::Release(std::int64_t key, Vector2 position) {
    Contact* c = Find(key);
    if (!c) return;
    if (c->position != position) {
        c->position = position;
        c->moved = true;
    }
    c->released = true;
}

void TouchTracker::CancelAll() {
    for (Contact& c : contacts_) {
        if (!c.released) c.canceled = true;
    }
}

std::vector<Touch> TouchTracker::TakeFrame() {
    std::vector<Touch> touches;
    touches.reserve(contacts_.size());
    std::vector<Contact> next;
    for (Contact& c : contacts_) {
        Touch t;
        t.fingerId = c.fingerId;
        t.position = c.position;
        // Began outranks the other phases, so a contact that also moved reports Began at its
        // latest position.
        if (c.began) {
            t.phase = TouchPhase::Began;
        } else if (c.canceled) {
            t.phase = TouchPhase::Canceled;
        } else if (c.released) {
            t.phase = TouchPhase::Ended;
        } else if (c.moved) {
            t.phase = TouchPhase::Moved;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        touches.push_back(t);
        // A tap within one frame reports Began and is kept with `released` still set; the next
        // call finds `began` false, reports Ended and drops it.
        const bool finished = !c.began && (c.canceled || c.released);
        if (!finished) {
            c.began = false;
            c.moved = false;
            next.push_back(c);
        }
    }
    contacts_ = std::move(next);
    return touches;
}

}  // namespace turnery
