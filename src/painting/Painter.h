#pragma once
// Painter: the brush that strokes paint onto a PaintingController's workpiece.
//
//   painter.subject = &controller;                 // the painting states set it
//   painter.color = Color(0.7f, 0.1f, 0.1f, 1.0f);
//   painter.Paint();                               // one stamp under the first touch
//
// A stroke is a square of `brushSize` screen pixels centred on the pointer. Paint() sets the
// stroke pass of `uvSpaceMaterial` (assets/shaders/UVSpacePaint.glsl) with the square, its
// clipped part, the camera matrices, the brush and the old paint, activates it and has the
// subject draw its mesh unwrapped into texture space. A texel takes the brush when its surface
// point lies inside the clipped square on screen, faces the camera, and is not hidden behind
// a nearer part of the workpiece; the brush texture keeps its place in the square when the
// square is clipped, so the clip never rescales it. Colour: the old paint is blended toward
// brushTexture.rgb × color.rgb by brushTexture.a × color.a, as paint laid over paint (the
// result's alpha grows as a coat over the old one; over blank paint the colour is the
// brush's own, so soft brush edges never turn pale).
//
// Hidden surfaces: before each stroke, when `occlusionMaterial` is set
// (assets/shaders/UVSpacePaintDepth.glsl), the subject's mesh is drawn from the camera into
// a small depth map covering only the on-screen part of the brush square; the stroke pass
// leaves out texels more than `occlusionTolerance` (plus what the slope of a surface seen at a
// glancing angle gives across one map texel) behind the nearest surface there. Without it only
// the facing test applies. All of it stays on the GPU.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

namespace turnery {

class PaintingController;

class Painter : public Component {
  public:
    /// Material whose pass 0 draws a stroke in texture space. Authored; shared.
    std::shared_ptr<Material> uvSpaceMaterial;
    /// Side of the brush square, screen pixels; finite and above 0 (checked at creation and
    /// at every stroke).
    float brushSize = 50.0f;
    /// Brush colour (RGBA, 0 … 1).
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// The workpiece being painted; set by the painting states before any stroke.
    Ref<PaintingController> subject;
    /// The brush's shape and picture (none: a solid square). Shared.
    std::shared_ptr<Texture> brushTexture;
    /// The scene's main camera, taken at creation.
    Ref<Camera> mainCamera;

    /// Material drawing the depth map of the hidden-surface test (none: no such test).
    /// Authored; shared.
    std::shared_ptr<Material> occlusionMaterial;
    /// How far behind the nearest surface a point still counts as seen, scene units.
    float occlusionTolerance = 0.75f;
    /// Side of the depth map over the on-screen part of the brush square, texels.
    int occlusionResolution = 256;

    /// One stroke at the first touch; nothing when no finger is down or TouchUtility's
    /// switch is off. Throws std::logic_error naming the object when the subject, the
    /// material or the camera is missing or brushSize is not a positive number.
    void Paint();
    /// One stroke centred on a screen point (pixels from the lower-left corner), whatever
    /// the touches and the switch; nothing on a screen without pixels.
    void PaintAt(Vector2 pointer);

    /// The brush square of a pointer on a screen, in screen fractions: (x, y, w, h); all 0 for
    /// a screen without pixels.
    static Vector4 BrushRect(Vector2 pointer, float brushSize, int screenWidth, int screenHeight);
    /// The square clipped to the screen: (max(0, x), max(0, y), min(1, x + w), min(1, y + h)).
    static Vector4 ClampRect(const Vector4& rect);

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    /// Throws std::logic_error naming the object unless brushSize is finite and above 0.
    void CheckBrushSize();
    /// Draws the subject's depth from the camera over `area` (a clipped square: x0, y0, x1, y1
    /// in screen fractions) into the depth map.
    void RenderOcclusion(const Vector4& area, const Matrix4& modelView, const Matrix4& projection,
                         float depthRange, PaintingController& target);

    std::shared_ptr<RenderTexture> occlusionTexture_;
};

}  // namespace turnery
