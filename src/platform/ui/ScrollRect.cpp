/*
 * Moves a content rectangle behind a viewport in response to drags, wheel turns, linked bars and a
 * per-frame glide or spring. These paths work out a new anchoredPosition and hand it to MoveTo,
 * which refreshes the bars and runs the listeners. To test a position against the bounds, the code
 * writes it to the content, measures the live rectangles and puts the old one back before calling
 * MoveTo. velocity_ links the drag to the glide: OnFrame measures it while a finger drags and
 * spends it once OnEndDrag has cleared draggingFinger_.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace turnery::ui {

namespace {

/// Below this speed (reference pixels per second) a glide ends.
constexpr float kRestSpeed = 1.0f;

/// The range the rectangle's lower-left corner may take on one axis so that the content
/// covers the viewport; a content smaller than the viewport has one place (left or top).
struct Range {
    float lo;
    float hi;
};

// For a view from 0 to 100 and a content 300 long the range is -200 to 0: at -200 the content's
// right or top edge meets the view's, at 0 its left or bottom edge does.
Range BoundsOn(int axis, const ScreenRect& view, const ScreenRect& content) {
    if (content.size[axis] >= view.size[axis]) {
        return {view.min[axis] + view.size[axis] - content.size[axis], view.min[axis]};
    }
    // The y axis points up, so resting at the top needs an offset: a content 40 tall in a view
    // from 0 to 100 gets its lower edge at 60.
    const float rest = axis == 0 ? view.min.x : view.min.y + view.size.y - content.size.y;
    return {rest, rest};
}

/// A critically damped step of `value` towards `target` that takes about `smoothTime`
/// seconds; `speed` carries the motion between steps.
float SpringTowards(float value, float target, float& speed, float smoothTime, float dt) {
    // Keeps the division below finite when the elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = value - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - value > 0.0f) == (next > target)) {
        // A high speed towards the target can carry the step past it; landing exactly there with
        // no speed ends the spring.
        next = target;
        speed = 0.0f;
    }
    return next;
}

}  // namespace

ScrollRect& ScrollRect::Build(GameObject& parent, std::string name, Vector2 size) {
    RectTransform& own = RectTransform::CreateChild(parent, std::move(name));
    own.sizeDelta = size;
    RectTransform& port = RectTransform::CreateChild(own.gameObject(), "Viewport");
    port.Stretch();
    port.gameObject().AddComponent<RectMask>();
    RectTransform& inner = RectTransform::CreateChild(port.gameObject(), "Content");
    // With anchors and pivot all at the upper-left corner, enlarging sizeDelta grows the content
    // right and down, and anchoredPosition zero shows its top left.
    inner.anchorMin = inner.anchorMax = inner.pivot = Vector2(0.0f, 1.0f);
    inner.sizeDelta = size;
    auto& view = own.gameObject().AddComponent<ScrollRect>();
    view.viewport = &port;
    view.content = &inner;
    return view;
}

// The event handlers and OnFrame test content.Get() before they come here, so a view without
// content ignores input instead of throwing.
RectTransform& ScrollRect::Content() const {
    RectTransform* rect = content.Get();
    if (!rect) {
        throw std::logic_error("ScrollRect on '" + gameObject().Name() + "': no content is set");
    }
    return *rect;
}

RectTransform& ScrollRect::Viewport() const {
    if (RectTransform* rect = viewport.Get()) return *rect;
    if (auto* own = gameObject().GetComponent<RectTransform>()) return *own;
    throw std::logic_error("ScrollRect on '" + gameObject().Name() +
                           "': neither a viewport nor a RectTransform of its own");
}

Vector2 ScrollRect::ContentPosition() const { return Content().anchoredPosition; }

void ScrollRect::SetContentPosition(Vector2 position) { MoveTo(position); }

Vector2 ScrollRect::NormalizedPosition() const {
    const ScreenRect view = Viewport().ReferenceRect();
    const ScreenRect area = Content().ReferenceRect();
    Vector2 result(0.0f, 1.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float range = area.size[axis] - view.size[axis];
        // A view from 0 to 100 over a content 300 long whose corner is at -50 reads 50 / 200 =
        // 0.25. An axis without range keeps the default, which also avoids dividing by zero.
        if (range > 0.0f) result[axis] = (view.min[axis] - area.min[axis]) / range;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    const ScreenRect view = Viewport().ReferenceRect();
    const ScreenRect area = Content().ReferenceRect();
    Vector2 shift(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float range = area.size[axis] - view.size[axis];
        if (range <= 0.0f) continue;
        // The inverse of NormalizedPosition: 0.25 over a range of 200 wants the corner at -50, and
        // the shift is the way there from its present place.
        shift[axis] = view.min[axis] - position[axis] * range - area.min[axis];
    }
    MoveTo(Content().anchoredPosition + ToAnchored(shift));
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, NormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({NormalizedPosition().x, y});
}

Vector2 ScrollRect::OutOfBounds() const {
    const ScreenRect view = Viewport().ReferenceRect();
    const ScreenRect area = Content().ReferenceRect();
    Vector2 offset(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const Range r = BoundsOn(axis, view, area);
        // The sign points back into bounds: with a range of -200 to 0, a corner at -230 gives +30
        // and one at 20 gives -20.
        if (area.min[axis] < r.lo) offset[axis] = r.lo - area.min[axis];
        if (area.min[axis] > r.hi) offset[axis] = r.hi - area.min[axis];
    }
    return offset;
}

float ScrollRect::PixelsPerUnit() const {
    const RectTransform& inner = Content();
    const Canvas* canvas = inner.RootCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

// Only the parent's scale counts, since the content's own scale works about its pivot and does not
// change how far an offset moves it. Under a parent scaled by 0.5, a shift of 10 needs 20. A zero
// scale yields no movement instead of a division by zero.
Vector2 ScrollRect::ToAnchored(Vector2 shift) const {
    const RectTransform* parent = Content().ParentRect();
    const Vector2 scale = parent ? parent->AccumulatedScale() : Vector2(1.0f);
    return {scale.x != 0.0f ? shift.x / scale.x : 0.0f, scale.y != 0.0f ? shift.y / scale.y : 0.0f};
}

void ScrollRect::MoveTo(Vector2 anchored) {
    RectTransform& inner = Content();
    // An unchanged position runs no listeners, so a listener that sets the same position again
    // does not recurse.
    if (inner.anchoredPosition == anchored) return;
    inner.anchoredPosition = anchored;
    UpdateScrollbars();
    if (onValueChanged.empty()) return;
    // Read once, so each action in this round gets the same value even if an earlier one moves the
    // content; that move runs its own round.
    const Vector2 at = NormalizedPosition();
    const std::vector<ValueChanged> actions = onValueChanged;  // an action may add more
    for (const ValueChanged& action : actions) {
        if (action) action(at);
    }
}

float ScrollRect::RubberBand(float overshoot, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Grows like the pull at first and approaches the view's size for long pulls.
    const float given = (1.0f - 1.0f / (std::abs(overshoot) * 0.55f / viewSize + 1.0f)) * viewSize;
    return std::copysign(given, overshoot);
}

bool ScrollRect::OnBeginDrag(const PointerEvent& event) {
    if (!IsActiveAndEnabled() || !content.Get() || (!horizontal && !vertical)) return false;
    if (draggingFinger_) return false;  // one finger drags at a time
    if (horizontal != vertical) {
        // A view that moves along one axis leaves a drag across it to a view above (a row of
        // pages inside a vertical list).
        const Vector2 moved = event.position - event.pressPosition;
        const bool sideways = std::abs(moved.x) > std::abs(moved.y);
        // Refusing lets the event go on to the parents. A sideways-only view takes a move of (30,
        // 10) but not (10, 30); an exact diagonal counts as vertical.
        if (sideways != horizontal) return false;
    }
    draggingFinger_ = event.fingerId;
    // The content follows from where the finger pressed, so the drag threshold is not lost.
    pointerStart_ = event.pressPosition;
    contentStart_ = Content().anchoredPosition;
    velocity_ = Vector2(0.0f);
    return true;
}

// The position is rebuilt from the start of the drag on each move, not added up from deltas, so a
// finger that pulls past an end and returns finds the content under it again.
void ScrollRect::OnDrag(const PointerEvent& event) {
    if (draggingFinger_ != event.fingerId || !content.Get()) return;
    // Pointer positions are screen pixels, while the content is placed in reference pixels.
    Vector2 moved = (event.position - pointerStart_) / PixelsPerUnit();
    if (!horizontal) moved.x = 0.0f;
    if (!vertical) moved.y = 0.0f;
    const Vector2 wanted = contentStart_ + ToAnchored(moved);
    const Vector2 before = Content().anchoredPosition;
    Content().anchoredPosition = wanted;  // measured, then settled below
    const Vector2 offset = OutOfBounds();
    // Restored before MoveTo, which compares with the current position and would otherwise see no
    // change and skip the listeners.
    Content().anchoredPosition = before;
    Vector2 placed = wanted;
    if (movementType != MovementType::Unrestricted) {
        const Vector2 viewSize = Viewport().ReferenceRect().size;
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] == 0.0f) continue;
            const float kept = movementType == MovementType::Elastic
                                   ? RubberBand(-offset[axis], viewSize[axis])
                                   : 0.0f;
            // The offset brings the content back to its bound and `kept` lets part of the pull
            // through. Pulled 100 past the upper bound of a 1000 view, it gets -100 + 52, so it
            // shows 52 past; Clamped keeps 0 and stops at the bound.
            placed[axis] = wanted[axis] + ToAnchored(Vector2(offset[axis] + kept))[axis];
        }
    }
    MoveTo(placed);
}

void ScrollRect::OnEndDrag(const PointerEvent& event) {
    // velocity_ is left as it is, because the glide in OnFrame starts from it.
    if (draggingFinger_ == event.fingerId) draggingFinger_.reset();
}

bool ScrollRect::OnScroll(const PointerEvent& event) {
    if (!IsActiveAndEnabled() || !content.Get() || (!horizontal && !vertical)) return false;
    Vector2 steps = event.scrollDelta;
    // A plain wheel turns a sideways-only view: a turn towards the user goes right.
    if (horizontal && !vertical && steps.x == 0.0f) steps = {-steps.y, 0.0f};
    // A turn away from the user (y > 0) shows what lies above, a turn right what lies right.
    Vector2 shift = -steps * scrollSensitivity;
    if (!horizontal) shift.x = 0.0f;
    if (!vertical) shift.y = 0.0f;
    velocity_ = Vector2(0.0f);
    Content().anchoredPosition += ToAnchored(shift);
    const Vector2 target = Content().anchoredPosition;
    Content().anchoredPosition -= ToAnchored(shift);
    // Elastic stops at the bound here just as Clamped does; the wheel gets no rubber band.
    if (movementType != MovementType::Unrestricted) {
        const Vector2 before = Content().anchoredPosition;
        Content().anchoredPosition = target;
        const Vector2 offset = OutOfBounds();
        Content().anchoredPosition = before;
        MoveTo(target + ToAnchored(offset));
    } else {
        MoveTo(target);
    }
    // The turn counts as taken even when the content was already at its end, so it does not reach
    // a view further up.
    return true;
}

void ScrollRect::OnFrame() {
    RectTransform* inner = content.Get();
    if (!inner) return;
    const float dt = engine().Time().unscaledDeltaTime;
    const Vector2 position = inner->anchoredPosition;

    if (!draggingFinger_) {
        // Uses the screen rectangle, not the reference one, because touches are in screen pixels.
        const ScreenRect view = Viewport().Rect();
        for (const Touch& touch : engine().GetInput().Touches()) {
            if (touch.phase == TouchPhase::Began && view.Contains(touch.position)) StopMovement();
        }
    }

    if (dt > 0.0f && draggingFinger_) {
        // Without an earlier frame, previousPosition_ is still zero and the difference would give
        // a false speed.
        if (inertia && havePrevious_) {
            // A smoothed finger velocity, so the glide starts at the speed of the last moves.
            const Vector2 measured = (position - previousPosition_) / dt;
            // The weight follows the frame time: a 0.02 s frame blends in 20% of the new
            // measurement, and frames of 0.1 s or more take it whole.
            velocity_ = glm::mix(velocity_, measured, std::min(1.0f, dt * 10.0f));
        }
    } else if (dt > 0.0f) {
        const Vector2 offset = OutOfBounds();
        Vector2 next = position;
        for (int axis = 0; axis < 2; ++axis) {
            // The spring takes over velocity_ from the glide, so a content that runs past an end
            // slows and turns back without a jump.
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                const float target = position[axis] + ToAnchored(offset)[axis];
                next[axis] = SpringTowards(position[axis], target, velocity_[axis], elasticity, dt);
            } else if (inertia) {
                // Raising to dt makes the loss independent of frame rate: at 0.135, two
                // half-second steps keep about 0.367 each, 0.135 together.
                velocity_[axis] *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
                if (std::abs(velocity_[axis]) < kRestSpeed) velocity_[axis] = 0.0f;
                next[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        // Undoes both glide and spring on a disabled axis, so neither a velocity set by code nor a
        // bounds correction moves it.
        for (int axis = 0; axis < 2; ++axis) {
            if (axis == 0 ? horizontal : vertical) continue;
            velocity_[axis] = 0.0f;
            next[axis] = position[axis];
        }
        if (movementType == MovementType::Clamped && next != position) {
            inner->anchoredPosition = next;
            const Vector2 over = OutOfBounds();
            inner->anchoredPosition = position;
            for (int axis = 0; axis < 2; ++axis) {
                // Hitting an end stops that axis only; the other one glides on.
                if (over[axis] != 0.0f) velocity_[axis] = 0.0f;
            }
            next += ToAnchored(over);
        }
        MoveTo(next);
    }
    // Recorded on frames without a drag too, so the first measurement of a drag spans a single
    // frame's movement.
    previousPosition_ = inner->anchoredPosition;
    havePrevious_ = true;
    // Repeated even when nothing moved, because a resized content or viewport changes the bars as
    // well.
    UpdateScrollbars();
}

Vector2 ScrollRect::VisibleFraction() const {
    const ScreenRect view = Viewport().ReferenceRect();
    const ScreenRect area = Content().ReferenceRect();
    const Vector2 offset = OutOfBounds();
    Vector2 fraction(1.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (!(area.size[axis] > 0.0f)) continue;
        // Being pulled past an end shortens the bar's handle: a 100 view over a 300 content pulled
        // 20 past shows 80 / 300, about 0.27.
        const float shown = view.size[axis] - std::abs(offset[axis]);
        fraction[axis] = std::clamp(shown / area.size[axis], 0.0f, 1.0f);
    }
    return fraction;
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) { Link(bars_[0], bar, 0); }

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) { Link(bars_[1], bar, 1); }

Scrollbar* ScrollRect::HorizontalScrollbar() const { return bars_[0].Get(); }

Scrollbar* ScrollRect::VerticalScrollbar() const { return bars_[1].Get(); }

// The handler is never removed from the bar's list, so it must check at each call that this bar is
// still the one linked to the axis. It holds Refs, not pointers, and gives up when the view or its
// content is gone.
void ScrollRect::Link(Ref<Scrollbar>& slot, Scrollbar* bar, int axis) {
    slot = bar;
    if (!bar) return;
    const Ref<ScrollRect> self(*this);
    const Ref<Scrollbar> linked(*bar);
    bar->onValueChanged.push_back([self, linked, axis](float value) {
        ScrollRect* view = self.Get();
        // A bar unlinked or linked elsewhere since then moves this view no more.
        if (!view || view->bars_[axis].Get() != linked.Get() || !view->content.Get()) return;
        Vector2 at = view->NormalizedPosition();
        at[axis] = value;
        // A glide still running would carry the content away from where the bar put it.
        view->StopMovement();
        view->SetNormalizedPosition(at);
    });
    if (content.Get()) UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars() {
    if (!bars_[0].Get() && !bars_[1].Get()) return;
    const Vector2 at = NormalizedPosition();
    const Vector2 fraction = VisibleFraction();
    for (int axis = 0; axis < 2; ++axis) {
        if (Scrollbar* bar = bars_[axis].Get()) {
            bar->SetSize(fraction[axis]);
            // Set without notifying, so that showing the position does not call the handler from
            // Link and scroll the view again.
            bar->SetValueWithoutNotify(at[axis]);
        }
    }
}

// Forgetting the finger makes OnDrag ignore its later moves, and clearing the velocity keeps an
// old glide from resuming when the view is enabled again.
void ScrollRect::OnDisable() {
    draggingFinger_.reset();
    velocity_ = Vector2(0.0f);
}

}  // namespace turnery::ui
