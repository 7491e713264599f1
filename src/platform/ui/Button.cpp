/*
 * Turns the finger events routed to a button into its pressed look and its actions. The down and
 * up handlers keep the list of held fingers, and ApplyLook derives scale and tint from that list,
 * the touch positions and `interactable`. The late-frame update repeats this, so a finger sliding
 * off or back on changes the look without an event. Running the actions is separate: Press does
 * not consult the held fingers.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace turnery::ui {

void Button::AddListener(Action action) { listeners_.push_back(std::move(action)); }

void Button::RemoveAllListeners() { listeners_.clear(); }

void Button::Press() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // Copies: an action may add listeners or destroy the button; what was there when the
    // press began runs, once each.
    const std::vector<Action> authored = onClick;
    const std::vector<Action> added = listeners_;
    for (const Action& action : authored) {
        // Calling an empty std::function throws, so unset entries are skipped.
        if (action) action();
    }
    for (const Action& action : added) {
        if (action) action();
    }
}

ScreenRect Button::TouchRect() const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) return {};
    const ScreenRect shown = rect->Rect();
    if (!looksPressed_) return shown;
    // The scale works about the pivot, which stays put: grow the shown rectangle back by the
    // press-in factor about that point.
    const Vector2 factor = rect->scale / restingScale_;
    // Written as a negated test so that NaN fails it too: a resting scale of 0 gives 0/0, and a
    // pressedScale of 0 would lead to a division by zero below.
    if (!(factor.x > 0.0f && factor.y > 0.0f)) return shown;
    const Vector2 pivotAt = shown.min + rect->pivot * shown.size;
    const Vector2 size = shown.size / factor;
    // With the pivot at 0.5 and a factor of 0.92, a shown span starting at 104 and 92 wide has its
    // pivot at 150, and grows back to 100 wide starting at 100.
    return {pivotAt - rect->pivot * size, size};
}

void Button::HandlePointerDown(const PointerEvent& event) {
    if (std::find(heldFingers_.begin(), heldFingers_.end(), event.fingerId) == heldFingers_.end()) {
        heldFingers_.push_back(event.fingerId);
    }
    ApplyLook();
}

void Button::HandlePointerUp(const PointerEvent& event) {
    std::erase(heldFingers_, event.fingerId);
    ApplyLook();
}

void Button::HandlePress(const PointerEvent&) { Press(); }

void Button::OnEnable() { ApplyLook(); }

// Fingers still down are forgotten, so enabling the button again does not show it pressed until a
// new touch begins on it.
void Button::OnDisable() {
    heldFingers_.clear();
    Release();
    if (Graphic* target = Target()) target->SetStateTint(Color(1.0f));
}

void Button::OnLateFrame() {
    // A finger whose element was unregistered while held sends no "up": let go of fingers
    // that are no longer on the screen.
    const std::vector<Touch>& touches = engine().GetInput().Touches();
    std::erase_if(heldFingers_, [&](int finger) {
        return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) {
            return t.fingerId == finger && t.phase != TouchPhase::Ended &&
                   t.phase != TouchPhase::Canceled;
        });
    });
    ApplyLook();
}

Graphic* Button::Target() const {
    if (Graphic* target = targetGraphic.Get()) return target;
    return gameObject().GetComponent<Graphic>();
}

// Testing the resting rectangle prevents flicker: if a span from 100 to 200 shrinks to 104 to 196,
// a finger at 101 still counts as over it. One held finger inside is enough.
bool Button::HeldFingerOver() const {
    if (heldFingers_.empty()) return false;
    const ScreenRect rest = TouchRect();
    for (const Touch& touch : engine().GetInput().Touches()) {
        const bool held = std::find(heldFingers_.begin(), heldFingers_.end(), touch.fingerId) !=
                          heldFingers_.end();
        if (held && rest.Contains(touch.position)) return true;
    }
    return false;
}

// The check keeps a button that is not pressed in from having its scale overwritten with an old
// restingScale_.
void Button::Release() {
    if (!looksPressed_) return;
    looksPressed_ = false;
    if (auto* rect = gameObject().GetComponent<RectTransform>()) rect->scale = restingScale_;
}

void Button::ApplyLook() {
    const bool pressedLook = interactable && HeldFingerOver();
    // The resting scale is taken only on the change to pressed. Taking it again on later frames
    // would compound the factor: 0.92, then 0.8464, and so on.
    if (pressedLook && !looksPressed_) {
        if (auto* rect = gameObject().GetComponent<RectTransform>()) {
            restingScale_ = rect->scale;
            rect->scale = restingScale_ * pressedScale;
        }
        looksPressed_ = true;
    } else if (!pressedLook) {
        Release();
    }
    Graphic* target = Target();
    if (!target) return;
    if (!interactable) {
        target->SetStateTint(disabledColor);
    } else if (looksPressed_) {
        target->SetStateTint(pressedColor);
    } else {
        target->SetStateTint(normalColor);
    }
}

}  // namespace turnery::ui
