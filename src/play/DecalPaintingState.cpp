#include "play/DecalPaintingState.h"

#include "events/GUIEventDispatcher.h"
#include "platform/core/Engine.h"
#include "play/ColorPaintingState.h"
#include "play/PaintingTouch.h"
#include "play/PlaySystem.h"

namespace turnery {

void DecalPaintingState::Enter() {
    Painter& brush = Required(painter, "painter");
    brush.SetEnabled(true);
    brush.color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    GUIEventDispatcher::Instance().NotifyEvent(GUIEventID::EnterDecalPainting);
    colorTexture = Required(target, "target").GetCopyTexture();
}

void DecalPaintingState::Exit() {
    if (colorTexture && colorTexture->IsCreated()) colorTexture->Release();
    colorTexture.reset();
    Required(painter, "painter").gameObject().SetActive(false);
    GUIEventDispatcher::Instance().NotifyEvent(GUIEventID::ExitDecalPainting);
}

void DecalPaintingState::Update() {
    PaintWithFirstTouch(Required(painter, "painter"), PaintOn::TouchBegan);
    const float dt = system.engine().Time().deltaTime;
    Required(targetTransform, "targetTransform")
        .Rotate({dt * ColorPaintingState::kSpinDegreesPerSecond, 0.0f, 0.0f});
}

void DecalPaintingState::Reset() {
    PaintingController& paint = Required(target, "target");
    // The kept copy becomes the paint (the controller owns it from now on); a new copy is kept
    // so that a further Reset brings back the same picture.
    paint.SetTexture(std::move(colorTexture));
    colorTexture = paint.GetCopyTexture();
}

void DecalPaintingState::ChangeDecalTexture(std::shared_ptr<Texture> texture) {
    Required(painter, "painter").brushTexture = std::move(texture);
}

}  // namespace turnery
