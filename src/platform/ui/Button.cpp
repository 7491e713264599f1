#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"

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
        if (action) action();
    }
    for (const Action& action : added) {
        if (action) action();
    }
}

void Button::HandlePointerDown(const PointerEvent& event) {
    if (std::find(heldFingers_.begin(), heldFingers_.end(), event.fingerId) == heldFingers_.end()) {
        heldFingers_.push_back(event.fingerId);
    }
    ApplyTint();
}

void Button::HandlePointerUp(const PointerEvent& event) {
    std::erase(heldFingers_, event.fingerId);
    ApplyTint();
}

void Button::HandlePress(const PointerEvent&) { Press(); }

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
    heldFingers_.clear();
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
    ApplyTint();
}

Graphic* Button::Target() const {
    if (Graphic* target = targetGraphic.Get()) return target;
    return gameObject().GetComponent<Graphic>();
}

void Button::ApplyTint() {
    Graphic* target = Target();
    if (!target) return;
    if (!interactable) {
        target->SetStateTint(disabledColor);
    } else if (IsPressed()) {
        target->SetStateTint(pressedColor);
    } else {
        target->SetStateTint(normalColor);
    }
}

}  // namespace turnery::ui
