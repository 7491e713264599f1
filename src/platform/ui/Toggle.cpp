/*
 * Holds an on/off state, mirrors it in the enabled flag of a graphic and keeps grouped siblings
 * exclusive. A tap passes through OnPointerClick to SetIsOn, which stores the state, switches the
 * group's others off and then runs the actions. The others' actions therefore run before those of
 * the toggle being turned on, at a time when its own IsOn is already true.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace turnery::ui {

Toggle& Toggle::Build(GameObject& parent, std::string name, Vector2 size,
                      const std::string& label) {
    RectTransform& own = RectTransform::CreateChild(parent, std::move(name));
    own.sizeDelta = size;
    own.gameObject().AddComponent<Image>().color = Color(0.25f, 0.20f, 0.16f, 0.9f);
    const float box = size.y * 0.6f;
    RectTransform& markRect = RectTransform::CreateChild(own.gameObject(), "Checkmark");
    markRect.PlaceAt({0.0f, 0.5f}, {box, box}, {size.y * 0.2f, 0.0f});
    auto& mark = markRect.gameObject().AddComponent<Image>();
    mark.color = Color(0.95f, 0.80f, 0.45f, 1.0f);
    mark.raycastTarget = false;
    RectTransform& textRect = RectTransform::CreateChild(own.gameObject(), "Label");
    textRect.Stretch();
    textRect.anchorMin.x = 0.0f;
    // The label gives up room on the left for the mark. At a height of 140 the box is 84 and
    // starts 28 from the edge, so the inset is 84 + 56 = 140; the shift of half the inset, 70,
    // keeps a centred label's right edge in place.
    textRect.sizeDelta.x = -(box + size.y * 0.4f);
    textRect.anchoredPosition.x = (box + size.y * 0.4f) * 0.5f;
    auto& text = textRect.gameObject().AddComponent<Text>();
    text.text = label;
    text.fontSize = 48.0f;
    text.alignment = Alignment::MiddleLeft;
    auto& toggle = own.gameObject().AddComponent<Toggle>();
    toggle.graphic = &mark;
    // A new toggle is off, so this hides the mark straight away.
    toggle.ShowGraphic();
    return toggle;
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    // An unchanged value ends here, so siblings that are already off run no actions.
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    if (on && group > 0) {
        // Only direct children of the same parent are searched; a toggle without a parent has no
        // siblings to switch off.
        if (Transform* parent = gameObject().transform().Parent()) {
            for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
                Toggle* other = parent->Child(i).gameObject().GetComponent<Toggle>();
                if (other != nullptr && other != this && other->group == group) {
                    // The nested call passes false and so skips the group search, which keeps the
                    // recursion one level deep.
                    other->SetIsOn(false);
                }
            }
        }
    }
    const std::vector<Action> actions = onValueChanged;  // an action may add more
    for (const Action& action : actions) {
        if (action) action(isOn_);
    }
}

bool Toggle::OnPointerDown(const PointerEvent&) { return IsActiveAndEnabled(); }

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!interactable || !IsActiveAndEnabled()) return;
    if (isOn_ && group > 0) return;  // a radio choice stays chosen
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() { ShowGraphic(); }

void Toggle::ShowGraphic() {
    if (Graphic* shown = graphic.Get()) shown->SetEnabled(isOn_);
}

}  // namespace turnery::ui
