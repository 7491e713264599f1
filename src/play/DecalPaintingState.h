#pragma once
// DecalPaintingState: decal painting. Each tap on the workpiece (not over the interface)
// stamps the chosen picture once, in white so the picture keeps its own colours; the
// workpiece turns at 80°/s. The paint as colour painting left it is kept, so Reset can bring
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

    /// Makes `texture` the decal picture (none: a solid square).
    void ChangeDecalTexture(std::shared_ptr<Texture> texture);
};

}  // namespace turnery
