/*
 * Projects a scene object's position to the screen and moves an interface element there.
 */
#include "interface/WorldLabel.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace turnery {

void WorldLabel::Place() {
    GameObject* followed = target.Get();
    const Camera* view = camera.Get() != nullptr ? camera.Get() : Camera::Main(engine());
    const ui::Canvas* on = canvas.Get();
    auto* rect = gameObject().GetComponent<ui::RectTransform>();
    if (followed == nullptr || view == nullptr || on == nullptr || rect == nullptr) return;
    const float scale = on->ScaleFactor();
    // Guards the division below; written this way it turns away NaN as well as zero and negatives.
    if (!(scale > 0.0f)) return;
    const Vector3 screen = view->WorldToScreenPoint(followed->transform().Position() + worldOffset);
    // Both anchors go to the parent's lower-left corner, so anchoredPosition counts from there. At
    // scale 2, a screen point of (960, 540) becomes (480, 270).
    rect->anchorMin = Vector2(0.0f);
    rect->anchorMax = Vector2(0.0f);
    rect->anchoredPosition = Vector2(screen.x, screen.y) / scale;
}

}  // namespace turnery
