/*
 * Applies an animation's named values to the Graphic and RectTransform on the same object, looking
 * them up afresh on each call, with false returned when a value was not taken.
 */
#include "levelmenu/RectAnimationTarget.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace turnery {

bool RectAnimationTarget::SetAnimatedColor(std::string_view property, const Color& value) {
    auto* graphic = gameObject().GetComponent<ui::Graphic>();
    if (property != "color" || graphic == nullptr) return false;
    // This replaces alpha too, so "color" and "alpha" driven together leave whichever was written
    // last.
    graphic->color = value;
    return true;
}

bool RectAnimationTarget::SetAnimatedFloat(std::string_view property, float value) {
    if (property == "scale") {
        auto* rect = gameObject().GetComponent<ui::RectTransform>();
        if (rect == nullptr) return false;
        rect->scale = Vector2(value);
        return true;
    }
    if (property == "alpha") {
        auto* graphic = gameObject().GetComponent<ui::Graphic>();
        if (graphic == nullptr) return false;
        graphic->color.a = value;
        return true;
    }
    return false;
}

}  // namespace turnery
