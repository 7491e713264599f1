/*
 * Converts a value and a size, both held in 0…1, into the anchors of a handle inside its track,
 * and converts finger movement back into value changes. The setters clamp first and then place the
 * handle; OnLateFrame places it again, so that direct writes to the public direction and
 * handleRect fields show too. A drag belongs to one finger: OnBeginDrag stores its id, OnDrag
 * ignores other fingers, and OnEndDrag frees the bar for the next one.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace turnery::ui {

Scrollbar& Scrollbar::Build(GameObject& parent, std::string name, Vector2 size,
                            ScrollbarDirection direction) {
    RectTransform& own = RectTransform::CreateChild(parent, std::move(name));
    own.sizeDelta = size;
    own.gameObject().AddComponent<Image>().color = Color(0.10f, 0.08f, 0.06f, 0.6f);
    RectTransform& handle = RectTransform::CreateChild(own.gameObject(), "Handle");
    auto& picture = handle.gameObject().AddComponent<Image>();
    picture.color = Color(0.95f, 0.85f, 0.65f, 1.0f);
    picture.raycastTarget = false;  // the track takes the touches, handle included
    auto& bar = own.gameObject().AddComponent<Scrollbar>();
    bar.direction = direction;
    bar.handleRect = &handle;
    bar.PlaceHandle();
    return bar;
}

void Scrollbar::SetValueWithoutNotify(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
    PlaceHandle();
}

void Scrollbar::SetValue(float value) {
    const float before = value_;
    SetValueWithoutNotify(value);
    // Compared after clamping, so pushing a bar that is already at 1 to 1.5 runs no action.
    if (value_ == before) return;
    // Looping over a copy keeps the iterators valid if an action appends to onValueChanged; an
    // action added this way first runs at the next change.
    const std::vector<Action> actions = onValueChanged;  // an action may add more
    for (const Action& action : actions) {
        if (action) action(value_);
    }
}

void Scrollbar::SetSize(float size) {
    size_ = std::clamp(size, 0.0f, 1.0f);
    PlaceHandle();
}

void Scrollbar::PlaceHandle() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    const int axis = direction == ScrollbarDirection::LeftToRight ? 0 : 1;
    // The handle's start travels only over the part of the track it leaves free. With value 0.5
    // and size 0.2 it starts at 0.5 * 0.8 = 0.4 and ends at 0.6; with value 1 it ends exactly at
    // 1.
    const float start = value_ * (1.0f - size_);
    Vector2 lo(0.0f);
    Vector2 hi(1.0f);
    lo[axis] = start;
    hi[axis] = start + size_;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
    // With no extra size and no offset, the anchors alone decide the handle's rectangle, so it
    // follows the track when that is resized.
    handle->sizeDelta = Vector2(0.0f);
    handle->anchoredPosition = Vector2(0.0f);
}

float Scrollbar::TrackPixels() const {
    const auto* track = gameObject().GetComponent<RectTransform>();
    if (!track) return 0.0f;
    return track->Rect().size[direction == ScrollbarDirection::LeftToRight ? 0 : 1];
}

bool Scrollbar::OnPointerDown(const PointerEvent&) { return IsActiveAndEnabled() && interactable; }

bool Scrollbar::OnBeginDrag(const PointerEvent& event) {
    if (!IsActiveAndEnabled() || !interactable || draggingFinger_) return false;
    draggingFinger_ = event.fingerId;
    return true;
}

void Scrollbar::OnDrag(const PointerEvent& event) {
    if (draggingFinger_ != event.fingerId) return;
    // The handle follows the finger: the free part of the track is the value's range.
    const float free = TrackPixels() * (1.0f - size_);
    // Nothing is free when the handle fills the track or there is no track rectangle; returning
    // here avoids the division by zero below.
    if (!(free > 0.0f)) return;
    const float moved =
        direction == ScrollbarDirection::LeftToRight ? event.delta.x : event.delta.y;
    // On a 500 pixel track with size 0.2, 400 pixels are free, so a move of 40 adds 0.1. Movement
    // past an end is lost in the clamp, so the handle turns back as soon as the finger does.
    SetValue(value_ + moved / free);
}

void Scrollbar::OnEndDrag(const PointerEvent& event) {
    if (draggingFinger_ == event.fingerId) draggingFinger_.reset();
}

void Scrollbar::OnLateFrame() { PlaceHandle(); }

}  // namespace turnery::ui
