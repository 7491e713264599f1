#include "carving/TouchDragChisel.h"

#include <stdexcept>

#include "carving/MathExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/TouchUtility.h"

namespace turnery {

void TouchDragChisel::OnStart() {
    Camera* camera = Camera::Main(engine());
    if (camera == nullptr) {
        throw std::runtime_error("TouchDragChisel needs a main camera in the scene");
    }
    mainCamera_ = camera;
    mainCameraZPos_ = camera->transform().Position().z;
}

Vector2 TouchDragChisel::WorldPoint(Vector2 screenPosition) const {
    const Vector3 world =
        mainCamera_->ScreenToWorldPoint(Vector3(screenPosition, -mainCameraZPos_));
    return {world.x, world.y};
}

void TouchDragChisel::OnFrame() {
    if (!TouchUtility::Enabled() || TouchUtility::TouchCount(engine()) == 0) return;
    if (!mainCamera_) return;  // the camera went away with its scene

    // Only the first finger drags; the others are ignored.
    const Touch touch = TouchUtility::GetTouch(engine(), 0);
    if (touch.phase == TouchPhase::Began) {
        if (TouchUtility::TouchedUI(engine(), touch.fingerId)) {
            touched_ = false;
            return;
        }
        const Vector2 w = WorldPoint(touch.position);
        const Vector3 offset = Vector3(w, 0.0f) - transform().Position();
        touched_ = glm::dot(offset, offset) < dragRadius * dragRadius || w.y < grabBelowY;
        if (touched_) previousTouchPoint_ = w;
        return;  // a began touch never moves the chisel
    }
    if (!touched_) return;
    if (touch.phase != TouchPhase::Moved && touch.phase != TouchPhase::Ended) return;

    const Vector2 w = WorldPoint(touch.position);
    const Vector2 delta = MathExtension::LimitLength(w - previousTouchPoint_, maxDragSpeed_);
    if (glm::dot(delta, delta) > 0.0f) {
        Vector3 p = transform().LocalPosition() + Vector3(delta, 0.0f);
        if (p.y > clampPositionY) p.y = clampPositionY;
        // The write sets the moved flag even when the clamp leaves the position as it was.
        transform().SetLocalPosition(p);
        previousTouchPoint_ = w;  // the finger's point, not the chisel's: excess is dropped
    }
    if (touch.phase == TouchPhase::Ended) touched_ = false;
}

}  // namespace turnery
