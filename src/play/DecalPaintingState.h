#pragma once
// DecalPaintingState: decal painting. Each tap on the workpiece (not over the interface)
// stamps the chosen picture once, in white so the picture keeps its own colours, a square of
// kStampSize reference pixels; the workpiece turns at kSpinDegreesPerSecond, slower than in
// colour painting so a stamp stays in sight for a few seconds, and slower still while a
// finger is down on it. The paint as colour painting left it is kept, so Reset can bring
// it back.

#include <memory>

#include "painting/Painter.h"
#include "painting/PaintingController.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"
#include "play/PlayState.h"

namespace turnery {

class DecalPaintingState : public PlayState {
  public:
    using PlayState::PlayState;

    /// The workpiece's paint.
    Ref<PaintingController> target;
    /// The brush.
    Ref<Painter> painter;
    /// The workpiece's transform, which this state spins.
    Ref<Transform> targetTransform;
    /// A copy of the paint taken on entry: colour painting's result before any decal. Owned
    /// by this state; released at Exit.
    std::unique_ptr<RenderTexture> colorTexture;

    void Enter() override;
    void Exit() override;
    void Update() override;
    /// Brings back the paint as it was on entry.
    void Reset() override;
    std::string_view Name() const override { return "DecalPaintingState"; }

    /// Side of a stamp, pixels of the 1080 × 1920 reference screen: a picture a little larger
    /// than the fingertip that places it.
    static constexpr float kStampSize = 220.0f;
    /// The piece's turn: a stamp on the front stays within 45° of the camera for 3 s.
    static constexpr float kSpinDegreesPerSecond = 15.0f;
    /// The turn while a finger is down on the piece.
    static constexpr float kHeldSpinDegreesPerSecond = 4.0f;

    /// Makes `texture` the decal picture (none: a solid square).
    void ChangeDecalTexture(std::shared_ptr<Texture> texture);
};

}  // namespace turnery
