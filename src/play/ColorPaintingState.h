#pragma once
// ColorPaintingState: colour painting. After the "TurningToPainting" transition the painter is
// switched on and every frame a finger is down (and not over the interface) lays paint in the
// chosen colour; the workpiece turns slowly at 80°/s throughout.

#include "painting/Painter.h"
#include "painting/PaintingController.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "play/PlayState.h"

namespace turnery {

class ColorPaintingState : public PlayState {
  public:
    using PlayState::PlayState;

    /// The workpiece's paint.
    Ref<PaintingController> target;
    /// The brush.
    Ref<Painter> painter;
    /// The workpiece's transform, which this state spins.
    Ref<Transform> targetTransform;

    /// Spin rate while painting, degrees per second about the lathe axis.
    static constexpr float kSpinDegreesPerSecond = 80.0f;
    /// Wait after the transition animation before painting starts, seconds.
    static constexpr float kTransitionMargin = 0.25f;

    void Enter() override;
    void Exit() override;
    void Update() override;
    /// Clears all paint.
    void Reset() override;
    std::string_view Name() const override { return "ColorPaintingState"; }

    /// Sets the brush colour (RGBA, 0 … 1).
    void ChangePainterColor(const Color& color);

  private:
    Routine Schedule();
};

}  // namespace turnery
