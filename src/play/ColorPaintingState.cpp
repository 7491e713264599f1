/*
 * Runs colour painting in two stages. Enter switches the painter off and starts Schedule, a
 * coroutine that plays the transition, waits it out, and then enables the painter and announces
 * the state. Update handles touches and spins the workpiece every frame.
 */
#include "play/ColorPaintingState.h"

#include "events/GUIEventDispatcher.h"
#include "platform/core/Engine.h"
#include "play/AnimationControllerProxy.h"
#include "play/PaintingTouch.h"
#include "play/PlaySystem.h"

namespace turnery {

void ColorPaintingState::Enter() {
    Required(painter, "painter").SetEnabled(false);
    StartRoutine(Schedule());
}

Routine ColorPaintingState::Schedule() {
    auto* proxy = Required(target, "target").gameObject().GetComponent<AnimationControllerProxy>();
    if (proxy == nullptr) throw std::logic_error("ColorPaintingState: the workpiece has no "
                                                 "AnimationControllerProxy");
    proxy->SetEnabled(true);
    const float duration = proxy->Play("TurningToPainting");
    // A 1.5 s animation gives a wait of 1.75 s. Switching the animator off any sooner would cut
    // the transition short.
    co_await Seconds{duration + kTransitionMargin};

    proxy->SetEnabled(false);
    Painter& brush = Required(painter, "painter");
    brush.SetEnabled(true);
    brush.subject = target;
    GUIEventDispatcher::Instance().NotifyEvent(GUIEventID::EnterColorPainting);
}

void ColorPaintingState::Exit() {
    GUIEventDispatcher::Instance().NotifyEvent(GUIEventID::ExitColorPainting);
}

void ColorPaintingState::Update() {
    PaintWithFirstTouch(Required(painter, "painter"), PaintOn::EveryFrame);
    const float dt = system.engine().Time().deltaTime;
    // Scaling by the frame time keeps the speed independent of frame rate: 0.02 s turns it 1.6
    // degrees.
    Required(targetTransform, "targetTransform").Rotate({dt * kSpinDegreesPerSecond, 0.0f, 0.0f});
}

void ColorPaintingState::Reset() { Required(target, "target").ResetState(); }

void ColorPaintingState::ChangePainterColor(const Color& color) {
    Required(painter, "painter").color = color;
}

}  // namespace turnery
