/*
 * Draws the graphics below a canvas and keeps their touch areas registered with the event system.
 * Both jobs use the same Walk, so drawing order and touch depth follow the same hierarchy order
 * and the same masks. UpdateRegistrations runs on enable, start and late frame, adding, moving and
 * removing areas to match the objects. The handlers it registers pass events to a Button on the
 * object or bubble them up to pointer handlers, and remember per finger who accepted. That memory
 * is shared by the canvas's handlers, which lets a drag go on under another object's registration.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

namespace turnery::ui {

namespace {

// The generation fills the high half: generation 2 with index 5 gives 0x200000005. Ids that share
// an index but not a generation therefore get different keys.
std::uint64_t Key(ObjectId id) { return (std::uint64_t{id.generation} << 32) | id.index; }

/// Calls `visit(object, clip)` on every active, live object from `root` down, parents before
/// children and siblings in order, with the clip rectangle (pixels) of the RectMasks above and
/// on it; a nested canvas's objects are that canvas's, not this one's.
template <typename Visit>
void Walk(GameObject& root, bool isRoot, std::optional<ScreenRect> clip, Visit&& visit) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!root.IsActive() || root.IsDestroyPending()) return;
    // The starting object carries a Canvas itself, hence the isRoot exception.
    if (!isRoot && root.GetComponent<Canvas>()) return;
    const RectMask* mask = root.GetComponent<RectMask>();
    if (mask != nullptr && mask->IsActiveAndEnabled()) {
        if (const auto* rect = root.GetComponent<RectTransform>()) {
            ScreenRect area = rect->Rect();
            // Padding is scaled to pixels by the x scale for both axes. Padding 10 at object scale
            // 1 and canvas scale 2 insets 20 pixels a side, so a 200 pixel width becomes 160; the
            // size stops at zero when the padding exceeds it.
            const float inset = mask->padding * rect->AccumulatedScale().x *
                                (rect->RootCanvas() ? rect->RootCanvas()->ScaleFactor() : 1.0f);
            area.min += Vector2(inset);
            area.size = glm::max(area.size - Vector2(2.0f * inset), Vector2(0.0f));
            // `clip` is this call's own copy, so the narrowing reaches this object and its
            // descendants but not its siblings.
            clip = clip ? Intersect(*clip, area) : area;
        }
    }
    visit(root, clip);
    const Transform& t = root.transform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        Walk(t.Child(i).gameObject(), false, clip, visit);
    }
}

/// The active pointer handlers on an object.
std::vector<PointerHandler*> HandlersOn(GameObject& object) {
    std::vector<PointerHandler*> handlers;
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<PointerHandler*>(component.get())) {
            handlers.push_back(handler);
        }
    }
    return handlers;
}

/// Offers an event to `start` and then each parent in turn, to every pointer handler on the
/// object; returns the first object where one accepted (all of its handlers heard it).
GameObject* Bubble(GameObject* start, const std::function<bool(PointerHandler&)>& offer) {
    for (GameObject* object = start; object != nullptr;) {
        bool accepted = false;
        // The offer stands before `accepted` because || stops early: the other way round, handlers
        // after the first that accepts would not hear the event.
        for (PointerHandler* handler : HandlersOn(*object)) accepted = offer(*handler) || accepted;
        if (accepted) return object;
        Transform* parent = object->transform().Parent();
        object = parent ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

/// Calls `call` on every pointer handler of a live object.
void SendTo(const Ref<GameObject>& target, const std::function<void(PointerHandler&)>& call) {
    GameObject* object = target.Get();
    if (!object) return;
    for (PointerHandler* handler : HandlersOn(*object)) call(*handler);
}

// UpdateRegistrations uses the RectTransform of an accepted object without a null check, so the
// test for one has to stay here. A raycastTarget graphic counts even without a handler: it blocks
// what lies beneath, and its events bubble to its parents.
bool TakesTouches(const GameObject& object) {
    if (!object.GetComponent<RectTransform>()) return false;
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (dynamic_cast<const Button*>(component.get())) return true;
        if (dynamic_cast<const PointerHandler*>(component.get())) return true;
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic && graphic->raycastTarget) return true;
    }
    return false;
}

/// A handler that finds the object's button when the event comes, so a destroyed or
/// replaced button is never called.
EventSystem::Handler Route(Ref<GameObject> object, void (Button::*handle)(const PointerEvent&)) {
    return [object, handle](const PointerEvent& event) {
        GameObject* target = object.Get();
        if (!target) return;
        Button* button = target->GetComponent<Button>();
        if (button && button->IsActiveAndEnabled()) (button->*handle)(event);
    };
}

}  // namespace

Vector2 Canvas::ScreenSize() const {
    const Input& input = engine().GetInput();
    return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

float Canvas::ScaleFactor() const { return CanvasScale(ScreenSize(), referenceResolution); }

ScreenRect Canvas::ReferenceRect() const {
    const float scale = ScaleFactor();
    // A zero scale would divide by zero below. Otherwise a 1920 by 1080 screen at scale 2 gives
    // 960 by 540.
    if (scale <= 0.0f) return {};
    return {Vector2(0.0f), ScreenSize() / scale};
}

void Canvas::BuildDrawList(UiDrawList& list) const {
    const float scale = ScaleFactor();
    if (scale <= 0.0f) return;
    Walk(gameObject(), true, std::nullopt, [&](GameObject& object, const auto& clip) {
        const RectTransform* rect = object.GetComponent<RectTransform>();
        if (!rect) return;
        // The list keeps the last clip it was given, so it is set again for this object, also when
        // there is none.
        list.SetClip(clip);
        bool haveRect = false;
        ScreenRect screenRect;
        for (const auto& component : object.Components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (!graphic || !graphic->IsActiveAndEnabled()) continue;
            // The rectangle is worked out at the first enabled graphic and shared by the others on
            // the object; objects without graphics skip the work.
            if (!haveRect) {
                screenRect = rect->Rect();
                haveRect = true;
            }
            graphic->Populate(list, screenRect, scale);
        }
    });
    list.SetClip(std::nullopt);
}

void Canvas::UpdateRegistrations() {
    EventSystem* events = events_.Get();
    if (!events || !events->IsActiveAndEnabled()) {
        // The search through the scene runs only when the remembered event system is gone or
        // disabled.
        EventSystem* found = engine().FindObjectOfType<EventSystem>();
        if (found != events) {
            // Must come before events_ changes: the ids belong to the old event system, and
            // DropRegistrations gives them back through events_.
            DropRegistrations();
            events_ = found;
            events = found;
        }
    }
    if (!events || !IsActiveAndEnabled()) {
        DropRegistrations();
        return;
    }
    // Marks the registrations as unseen; the walk marks those still wanted, and the loop at the
    // end removes the rest.
    for (auto& [key, registration] : registrations_) registration.seen = false;
    int order = 0;
    // Leaves 100000 depths for a sorting order. The clamp keeps the sum within int: 20000 gives
    // 2000000000, plus at most 99999, below the limit of 2147483647.
    const int base = std::clamp(sortingOrder, -20000, 20000) * 100000;
    Walk(gameObject(), true, std::nullopt, [&](GameObject& object, const auto& clip) {
        // Counts objects that take no touches as well. Later objects in the walk get a greater
        // depth, matching the order in which they are drawn.
        ++order;
        if (!TakesTouches(object)) return;
        // A button pressing in keeps its resting rectangle, so a finger near its edge still
        // lifts inside it.
        const Button* button = object.GetComponent<Button>();
        ScreenRect rect = button != nullptr && button->IsActiveAndEnabled()
                              ? button->TouchRect()
                              : object.GetComponent<RectTransform>()->Rect();
        if (clip) {
            rect = Intersect(rect, *clip);
            // Returning before `seen` is set means an object scrolled out of its mask loses its
            // registration in the sweep below.
            if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;  // masked away entirely
        }
        // The cap keeps a very large canvas from reaching into the next sorting order; objects
        // past 99999 share one depth.
        const int depth = base + std::min(order, 99999);
        const std::uint64_t key = Key(object.Id());
        auto it = registrations_.find(key);
        if (it == registrations_.end()) {
            const Ref<GameObject> ref(object);
            const int id = events->Register(rect, MakeHandlers(ref));
            it = registrations_.emplace(key, Registration{ref, id, false}).first;
        } else {
            // A known object keeps its id and only has its rectangle moved, so the id stays the
            // same from frame to frame.
            events->SetRect(it->second.id, rect);
        }
        events->SetDepth(it->second.id, depth);
        it->second.seen = true;
    });
    for (auto it = registrations_.begin(); it != registrations_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        events->Unregister(it->second.id);
        it = registrations_.erase(it);
    }
}

// The handlers hold `targets` by shared pointer, so the finger maps live as long as any handler
// does. Sharing them across objects is essential: after HandOver, the taker's onDrag and onEndDrag
// look up an entry that the first object's onBeginDrag stored.
EventSystem::Handlers Canvas::MakeHandlers(const Ref<GameObject>& ref) {
    EventSystem::Handlers handlers;
    const std::shared_ptr<FingerTargets> targets = targets_;
    const auto buttonDown = Route(ref, &Button::HandlePointerDown);
    const auto buttonUp = Route(ref, &Button::HandlePointerUp);
    const auto buttonPress = Route(ref, &Button::HandlePress);
    handlers.onPointerDown = [ref, targets, buttonDown](const PointerEvent& event) {
        buttonDown(event);
        // Drops an entry left from an earlier touch with the same finger id, so a new touch that
        // nobody accepts is not credited to the old taker.
        targets->press.erase(event.fingerId);
        GameObject* at = ref.Get();
        if (!at || at->GetComponent<Button>()) return;  // a button takes the press itself
        GameObject* taker =
            Bubble(at, [&](PointerHandler& handler) { return handler.OnPointerDown(event); });
        if (taker) targets->press[event.fingerId] = Ref<GameObject>(*taker);
    };
    handlers.onPointerUp = [targets, buttonUp](const PointerEvent& event) {
        buttonUp(event);
        const auto it = targets->press.find(event.fingerId);
        if (it == targets->press.end()) return;
        // The target is copied and the entry erased before the handlers run, so they find the
        // finger already released.
        const Ref<GameObject> target = it->second;
        targets->press.erase(it);
        SendTo(target, [&](PointerHandler& handler) { handler.OnPointerUp(event); });
    };
    // The entry is read but left for onPointerUp to erase. The click therefore reaches the taker
    // only if the press event comes before the up event.
    handlers.onPress = [targets, buttonPress](const PointerEvent& event) {
        buttonPress(event);
        const auto it = targets->press.find(event.fingerId);
        if (it == targets->press.end()) return;
        SendTo(it->second, [&](PointerHandler& handler) { handler.OnPointerClick(event); });
    };
    // A Ref rather than `this`, so a drag beginning after the canvas is gone skips the hand-over.
    const Ref<Canvas> self(*this);
    handlers.onBeginDrag = [ref, targets, buttonUp, self](const PointerEvent& event) {
        targets->drag.erase(event.fingerId);
        GameObject* at = ref.Get();
        if (!at) return;
        GameObject* taker =
            Bubble(at, [&](PointerHandler& handler) { return handler.OnBeginDrag(event); });
        // When nobody takes the drag, the button under the finger stays held.
        if (!taker) return;
        targets->drag[event.fingerId] = Ref<GameObject>(*taker);
        buttonUp(event);  // the drag scrolls: the button under the finger lets go
        // The taker hears the rest of the drag even if the object under the finger is
        // scrolled out of view (and loses its registration) on the way.
        if (Canvas* canvas = self.Get()) canvas->HandOver(event.fingerId, *taker);
    };
    handlers.onDrag = [targets](const PointerEvent& event) {
        const auto it = targets->drag.find(event.fingerId);
        if (it == targets->drag.end()) return;
        SendTo(it->second, [&](PointerHandler& handler) { handler.OnDrag(event); });
    };
    handlers.onEndDrag = [targets](const PointerEvent& event) {
        const auto it = targets->drag.find(event.fingerId);
        if (it == targets->drag.end()) return;
        // Erased before the call, as for the press, so the finger's drag is already over when the
        // handlers hear of it.
        const Ref<GameObject> target = it->second;
        targets->drag.erase(it);
        SendTo(target, [&](PointerHandler& handler) { handler.OnEndDrag(event); });
    };
    handlers.onScroll = [ref](const PointerEvent& event) {
        // The object may be gone by now; Bubble accepts null and does nothing.
        Bubble(ref.Get(), [&](PointerHandler& handler) { return handler.OnScroll(event); });
    };
    return handlers;
}

// Moves the finger to the taker's own registration. A taker not registered here, such as one above
// a nested canvas, is not found, and the drag stays with the object where it began.
void Canvas::HandOver(int fingerId, const GameObject& taker) {
    EventSystem* events = events_.Get();
    const auto it = registrations_.find(Key(taker.Id()));
    if (events && it != registrations_.end()) events->Capture(fingerId, it->second.id);
}

void Canvas::DropRegistrations() {
    // If the event system is already destroyed there is nobody to give the ids back to, so they
    // are just forgotten.
    if (EventSystem* events = events_.Get()) {
        for (const auto& [key, registration] : registrations_) events->Unregister(registration.id);
    }
    registrations_.clear();
}

void Canvas::OnEnable() { UpdateRegistrations(); }

void Canvas::OnStart() { UpdateRegistrations(); }

void Canvas::OnLateFrame() { UpdateRegistrations(); }

void Canvas::OnDisable() { DropRegistrations(); }

// Dropping twice is harmless: after OnDisable the map is empty, and this call finds nothing to
// unregister.
void Canvas::OnDestroy() { DropRegistrations(); }

}  // namespace turnery::ui
