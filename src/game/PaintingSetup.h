#pragma once
// PaintingSetup: the paint of the lathe's workpiece and the brush that lays it.
//
//   Painter& painter = PaintingSetup::AddPaint(engine, latheParts);
//
// AddPaint gives the workpiece a PaintingController (1024² paint, shown by the workpiece
// material's "_PaintTex") and makes the painter object ("Painter": a soft round brush of our
// own, the stroke and depth passes) aimed at it. Who paints, and when, is the play flow's
// business: the painting states switch the painter on and call it with the finger.

#include "game/LatheScene.h"

namespace turnery {

class Painter;

class PaintingSetup {
  public:
    /// Name of the painter object.
    static constexpr const char* kPainterName = "Painter";
    /// Side of the workpiece's paint texture, texels.
    static constexpr int kTextureSize = 1024;

    /// Gives the workpiece its PaintingController and makes the painter object with the
    /// soft round brush and both passes; returns the painter, owned by its object. Throws
    /// std::runtime_error naming the file when a shader is missing or malformed,
    /// std::logic_error without a workpiece.
    static Painter& AddPaint(Engine& engine, const LatheScene::Parts& parts);
};

}  // namespace turnery
