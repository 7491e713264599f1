/*
 * Turns each frame's touches and wheel steps into handler calls on registered screen rectangles.
 * `OnFrame` deals with scrolls first, then fingers that vanished from the touch list, then the
 * touches still present. A beginning touch is matched to an element through `Hit`; from then on an
 * entry in `pointers_` ties the finger to that element's id, so later events follow the id and not
 * the position. Handlers may change the element list, so ids are kept rather than element
 * pointers, and `Send` looks the element up anew for each call.
 */
#include "platform/core/EventSystem.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"

namespace turnery {

int EventSystem::Register(const ScreenRect& rect, Handlers handlers) {
    const int id = nextId_++;
    elements_.push_back(Element{id, rect, std::move(handlers)});
    return id;
}

// A captured finger keeps the removed id in `pointers_`; `Send` then finds no element and drops
// its events.
void EventSystem::Unregister(int id) {
    std::erase_if(elements_, [id](const Element& e) { return e.id == id; });
}

void EventSystem::SetRect(int id, const ScreenRect& rect) {
    for (Element& e : elements_) {
        if (e.id == id) {
            e.rect = rect;
            return;
        }
    }
    throw std::out_of_range("EventSystem::SetRect: no element with id " + std::to_string(id));
}

void EventSystem::SetDepth(int id, int depth) {
    for (Element& e : elements_) {
        if (e.id == id) {
            e.depth = depth;
            return;
        }
    }
    throw std::out_of_range("EventSystem::SetDepth: no element with id " + std::to_string(id));
}

// Changes only the target id: press position and drag state carry over, so the new element can get
// onDrag without an onBeginDrag. `OnFrame` copies the id before it calls handlers, so a capture
// made inside onBeginDrag takes effect with the finger's next touch.
void EventSystem::Capture(int fingerId, int elementId) {
    if (Find(elementId) == nullptr) return;
    for (Pointer& p : pointers_) {
        if (p.fingerId == fingerId) p.elementId = elementId;
    }
}

void EventSystem::Clear() { elements_.clear(); }

bool EventSystem::IsOverInterface(Vector2 pixel) const { return Hit(pixel) != nullptr; }

const EventSystem::Element* EventSystem::Find(int id) const {
    for (const Element& e : elements_) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

const EventSystem::Element* EventSystem::Hit(Vector2 pixel) const {
    const Element* best = nullptr;
    // Goes from the newest element back, and only a strictly greater depth replaces the candidate.
    // With ids 1, 2, 3 at depths 0, 5, 5, id 3 is met first and neither 2 nor 1 beats it.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (it->rect.Contains(pixel) && (best == nullptr || it->depth > best->depth)) best = &*it;
    }
    return best;
}

void EventSystem::Send(int elementId, Handler Handlers::*which, const PointerEvent& event) {
    const Element* element = Find(elementId);
    if (element == nullptr || !(element->handlers.*which)) return;
    // A copy: the handler may register or unregister elements while it runs.
    Handler handler = element->handlers.*which;
    handler(event);
}

void EventSystem::OnEnable() {
    engine().GetInput().SetInterfaceHitTest(
        [this](Vector2 pixel) { return IsOverInterface(pixel); });
}

// Fingers held at this moment get no onEndDrag or onPointerUp, and stay ignored after re-enabling
// until they begin a new touch.
void EventSystem::OnDisable() {
    engine().GetInput().SetInterfaceHitTest(nullptr);
    pointers_.clear();
}

void EventSystem::OnDestroy() { engine().GetInput().SetInterfaceHitTest(nullptr); }

void EventSystem::OnFrame() {
    const std::vector<Touch> touches = engine().GetInput().Touches();
    const std::vector<ScrollInput> scrolls = engine().GetInput().Scrolls();
    for (const ScrollInput& scroll : scrolls) {
        if (const Element* hit = Hit(scroll.position)) {
            PointerEvent event{-1, scroll.position, scroll.position, Vector2(0.0f), scroll.delta};
            Send(hit->id, &Handlers::onScroll, event);
        }
    }

    // A finger that disappeared without an ended or cancelled phase ends its drag now.
    for (std::size_t i = 0; i < pointers_.size();) {
        const Pointer p = pointers_[i];
        const bool present = std::any_of(touches.begin(), touches.end(),
                                         [&](const Touch& t) { return t.fingerId == p.fingerId; });
        if (present) {
            ++i;
            continue;
        }
        // Erased before the handlers run; `i` stays put because the next entry has moved into its
        // place.
        pointers_.erase(pointers_.begin() + static_cast<std::ptrdiff_t>(i));
        const PointerEvent last{p.fingerId, p.lastPosition, p.pressPosition, Vector2(0.0f)};
        if (p.dragging) Send(p.elementId, &Handlers::onEndDrag, last);
        Send(p.elementId, &Handlers::onPointerUp, last);
    }

    for (const Touch& touch : touches) {
        auto it = std::find_if(pointers_.begin(), pointers_.end(),
                               [&](const Pointer& p) { return p.fingerId == touch.fingerId; });
        if (touch.phase == TouchPhase::Began) {
            if (it != pointers_.end()) pointers_.erase(it);  // a new contact replaces a stale one
            if (const Element* hit = Hit(touch.position)) {
                const int hitId = hit->id;
                pointers_.push_back(
                    Pointer{touch.fingerId, hitId, touch.position, touch.position, false});
                Send(hitId, &Handlers::onPointerDown,
                     {touch.fingerId, touch.position, touch.position, Vector2(0.0f)});
            }
            continue;
        }
        if (it == pointers_.end()) continue;  // this finger did not press on the interface

        Pointer& p = *it;
        const PointerEvent event{touch.fingerId, touch.position, p.pressPosition,
                                 touch.position - p.lastPosition};
        const int elementId = p.elementId;
        const bool ending = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        bool dragging = p.dragging;
        bool beginDrag = false;
        // A cancelled touch cannot start a drag, but a lifting one can, and then ends it in the
        // same frame without a press. Pressed at (100, 50) with the default threshold of 10, a
        // finger at (106, 58) is exactly 10 away and not yet dragging; at (107, 58) it is about
        // 10.6 away and is.
        if (!dragging && touch.phase != TouchPhase::Canceled &&
            glm::length(touch.position - p.pressPosition) > dragThreshold) {
            dragging = beginDrag = true;
        }
        p.dragging = dragging;
        p.lastPosition = touch.position;
        if (ending) pointers_.erase(it);  // `p` is not used below this point

        // Handlers run last: they may change the element list.
        if (beginDrag) Send(elementId, &Handlers::onBeginDrag, event);
        if (dragging && event.delta != Vector2(0.0f)) Send(elementId, &Handlers::onDrag, event);
        if (ending) {
            if (dragging) {
                Send(elementId, &Handlers::onEndDrag, event);
            } else if (touch.phase == TouchPhase::Ended) {
                // Looked up now, so an element moved since the press is tested where it lies at
                // the lift.
                const Element* element = Find(elementId);
                if (element != nullptr && element->rect.Contains(touch.position)) {
                    Send(elementId, &Handlers::onPress, event);
                }
            }
            Send(elementId, &Handlers::onPointerUp, event);
        }
    }
}

}  // namespace turnery
