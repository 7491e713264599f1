#pragma once
// PaintingController: the paint of the workpiece, kept in a render texture on the GPU.
//
// It sits on the workpiece's object beside the lathe mesh (MeshFilter) and its MeshRenderer.
// The paint is drawn in the mesh's first UV layout (the lateral band u 0.1 … 0.9, v 0 … 0.8,
// the caps as discs of radius 0.09 around (0.1, 0.9) and (0.9, 0.9)); the workpiece material
// samples it as "_PaintTex" and shows it over the wood by its alpha.
//
//   controller.ResetState();                       // blank: (1, 1, 1, 0) everywhere
//   painter.Paint();                               // a stroke: Painter sets the stroke pass and
//                                                  // calls RenderUVSpace(material)
//   auto kept = controller.GetCopyTexture();       // the caller's only handle to the copy
//   controller.SetTexture(std::move(kept));        // the copy becomes the paint (undo);
//                                                  // `kept` is empty now
//
// A stroke draws the mesh unwrapped into `targetTexture1` (reading the old paint from
// `mainTexture`) and then copies it into `mainTexture`, so after every stroke and every reset
// both hold the same image. The whole-texture stroke first draws the stroke pass a few more
// times into thin strips just outside each texture region (across the seam at v = 0 / 0.8,
// beyond both ends of the band and around the caps' rims), so that the texels a bilinear
// lookup at a region's edge reaches hold the paint of the surface beside them and no seam
// shows. Those extra draws happen only when the stroke shader has the "_BleedWindow" input
// (assets/shaders/UVSpacePaint.glsl has).
//
// The painter's strokes draw and copy only what the brush's footprint can reach: the texels
// of the triangles that face the camera and reach the brush square on screen, and an edge
// strip only where those texels meet the edge it continues (so a stroke in the middle of the
// band draws the mesh once and copies little more than the brush covers). Everywhere else
// the stroke pass would only write back the paint already there. LastStroke() tells what a
// stroke cost.
//
// Every texture the controller creates is textureSize × textureSize, RGBA 8 bits per
// channel, without depth, wrap mode repeat, and is created on the GPU at once. Paint stays
// on the GPU; the paint texture and every copy handed out ask to keep a CPU copy
// (RenderTexture::KeepContents), so where a backend can lose its GPU context the paint comes
// back on the next one. The scratch texture keeps none: on a new device the next stroke
// makes it from the paint first.
//
// Copies travel as std::unique_ptr: a copy has exactly one holder, and handing it to
// SetTexture moves it out of the caller's hands, so no handle is left through which the
// paint could be released or changed behind the controller's back. Inside, the paint is
// shared with the materials that sample it.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"

namespace turnery {

class Material;

class PaintingController : public Component {
  public:
    /// The paint texture. Owned by the controller (released when replaced or destroyed) and
    /// shared only with the materials that sample it: read it, never keep or release it.
    std::shared_ptr<RenderTexture> mainTexture;
    /// Width and height in texels of every texture the controller creates. Authored; set
    /// before creation.
    int textureSize = 1024;
    /// The painted mesh: the shared mesh of the object's MeshFilter, taken before the first
    /// frame. Owned by the mesh's builder, which refills it in place.
    std::shared_ptr<Mesh> mesh;
    /// Scratch target each stroke is drawn into before it is copied to `mainTexture`. Owned.
    std::shared_ptr<RenderTexture> targetTexture1;

    /// Texels the stroke pass paints beyond the edge of each texture region.
    static constexpr int kBleedTexels = 2;

    /// Makes the paint blank: white, fully transparent, in both textures.
    void ResetState();
    /// Draws `mesh` into texture space with `uvSpaceMaterial`'s pass 0, which the caller has
    /// just activated with the stroke's inputs, and makes the result the paint. The material
    /// is re-activated for the edge strips and left active with its strip inputs cleared.
    void RenderUVSpace(Material& uvSpaceMaterial);
    /// RenderUVSpace for a stroke whose brush covers `screenClamp` (x0, y0, x1, y1, screen
    /// fractions) seen through `modelView` and `projection`: the result is the same, but the
    /// mesh is drawn and copied only over the texels of the triangles that face the camera
    /// and reach the square, and the edge strips only where those texels meet their edge.
    void RenderUVSpace(Material& uvSpaceMaterial, const Vector4& screenClamp,
                       const Matrix4& modelView, const Matrix4& projection);
    /// When true, every stroke is drawn and copied over the whole texture (the plain path the
    /// region path must match). For tests and measurements.
    bool wholeTextureStrokes = false;
    /// What a stroke cost: draws of the whole mesh and texels copied into the paint.
    struct StrokeWork {
        int meshDraws = 0;
        long long texelsCopied = 0;
    };
    /// The work of the last RenderUVSpace.
    const StrokeWork& LastStroke() const { return lastStroke_; }
    /// A new texture holding a copy of the current paint, owned by the caller alone.
    std::unique_ptr<RenderTexture> GetCopyTexture();
    /// Takes `texture` as the paint texture, leaving the caller's handle empty: releases the
    /// texture it replaces and shows the new one on its renderer. Refused with a warning, the
    /// paint and `texture` unchanged and still the caller's, when there is none, it does not
    /// exist on the GPU, it is not textureSize square (strokes could not be copied into it) or
    /// it is one of the controller's own textures.
    void SetTexture(std::unique_ptr<RenderTexture>&& texture);

  protected:
    /// Creates both textures and resets them.
    void OnCreate() override;
    /// Takes the mesh from the MeshFilter and shows the paint on the MeshRenderer.
    void OnStart() override;
    /// Releases the GPU memory of both textures.
    void OnDestroy() override;

  private:
    std::unique_ptr<RenderTexture> MakeTexture() const;
    /// MakeTexture for paint, which keeps a CPU copy of itself.
    std::unique_ptr<RenderTexture> MakePaintTexture() const;
    /// Makes the scratch texture from the paint when it is not on the current device.
    void FollowPaintOntoNewDevice();
    /// Sets "_PaintTex" on the renderer's own material, if there is a renderer.
    void ShowPaint();
    /// The u range of the mesh's lateral band (from its vertices), recomputed when the mesh
    /// changes; false when the mesh has no band vertices.
    bool BandRange(float& uMin, float& uMax);
    /// Draws every edge strip over the whole texture.
    void DrawBleedStrips(Material& material);
    /// A rectangle of texels [x0, x1) × [y0, y1), from the lower-left corner.
    struct TexelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const { return x0 >= x1 || y0 >= y1; }
    };
    /// Texels under the brush in the four parts of the layout that share no triangle (the
    /// band below and above its middle row, the start cap, the end cap); empty where none.
    using BrushParts = std::array<TexelRect, 4>;
    /// The texels of the parts of triangles that may face the camera and whose fragments may
    /// land in `screenClamp`, with a margin.
    BrushParts BrushTexels(const Vector4& screenClamp, const Matrix4& modelView,
                           const Matrix4& projection);
    /// Draws, scissored, the edge strips whose source texels meet the brush's (after
    /// BandRange is current), appending the texels they write to `rects`.
    void DrawStripsNear(Material& material, const BrushParts& brush, std::vector<TexelRect>& rects);
    static bool Meet(const TexelRect& a, const TexelRect& b);
    static TexelRect Union(const TexelRect& a, const TexelRect& b);
    /// The texel rectangle of [u0, u1] × [v0, v1] grown by `margin` texels, within the texture.
    TexelRect ToTexels(float u0, float v0, float u1, float v1, int margin) const;

    std::vector<Vector4> clipScratch_;    // per-vertex clip positions, kept between strokes
    std::vector<Vector3> eyeScratch_;     // per-vertex camera-space positions
    std::vector<Vector3> normalScratch_;  // per-vertex camera-space normals
    std::vector<TexelRect> rectScratch_;  // texels a stroke copies
    std::vector<TexelRect> capScratch_;   // texels the grown caps may write
    BrushParts previousBrush_{};          // the last stroke's texels under the brush
    StrokeWork lastStroke_;
    bool capBounds_[2] = {false, false};
    Vector4 capUV_[2];  // u0, v0, u1, v1 of each cap's vertices (left, right)
    // Set when the two textures may differ outside what a stroke touches (a texture handed
    // in, or a whole stroke just made, after which any strip may lag its source): that many
    // next strokes draw and copy the whole texture.
    int wholeStrokesLeft_ = 1;

    std::uint64_t bandVersion_ = UINT64_MAX;
    const Mesh* bandMesh_ = nullptr;
    float bandUMin_ = 0.0f;
    float bandUMax_ = 0.0f;
    bool hasBand_ = false;
};

}  // namespace turnery
