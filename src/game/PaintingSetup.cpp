/*
 * Sets up painting in two linked steps: a PaintingController on the workpiece, which is to receive
 * the paint, and a separate object whose Painter is pointed at that controller.
 */
#include "game/PaintingSetup.h"

#include <stdexcept>

#include "painting/BrushTexture.h"
#include "painting/PaintMaterials.h"
#include "painting/Painter.h"
#include "painting/PaintingController.h"
#include "platform/core/Engine.h"

namespace turnery {

Painter& PaintingSetup::AddPaint(Engine& engine, const LatheScene::Parts& parts) {
    // Checked before anything is created, so a call without a workpiece changes nothing.
    if (!parts.workpiece) throw std::logic_error("Painting needs the lathe's workpiece");
    auto& controller = parts.workpiece->AddConfiguredComponent<PaintingController>(
        [](PaintingController& c) { c.textureSize = kTextureSize; });
    GameObject& painterObject = engine.CreateObject(kPainterName);
    return painterObject.AddConfiguredComponent<Painter>([&](Painter& p) {
        p.uvSpaceMaterial = PaintMaterials::Stroke();
        p.occlusionMaterial = PaintMaterials::Depth();
        p.brushTexture = BrushTexture::SoftRound(64, 0.55f);
        p.subject = &controller;
    });
}

}  // namespace turnery
