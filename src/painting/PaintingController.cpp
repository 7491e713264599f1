#include "painting/PaintingController.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"

namespace turnery {

namespace {

// The lathe mesh's texture layout: the lateral band lies below kBandTop, the caps above it.
constexpr float kBandTop = 0.8f;
constexpr float kBandLimit = 0.805f;  // between the band's top and the caps' lowest point
constexpr float kCapRadius = 0.09f;

// Strip draws of the stroke pass; the shader reads the mode from "_BleedWindow".x.
enum BleedMode { kMainDraw = 0, kBandStripV = 1, kBandStripU = 2, kGrownCaps = 3 };

const Color kBlank(1.0f, 1.0f, 1.0f, 0.0f);

}  // namespace

std::unique_ptr<RenderTexture> PaintingController::MakeTexture() const {
    auto texture = std::make_unique<RenderTexture>(textureSize, textureSize, false);
    texture->wrap = TextureWrap::Repeat;
    texture->filter = TextureFilter::Bilinear;
    texture->Create();
    return texture;
}

void PaintingController::OnCreate() {
    if (textureSize <= 0) {
        throw std::invalid_argument("PaintingController on '" + gameObject().Name() +
                                    "' needs a positive textureSize, not " +
                                    std::to_string(textureSize));
    }
    mainTexture = MakeTexture();
    targetTexture1 = MakeTexture();
    ResetState();
}

void PaintingController::OnStart() {
    if (auto* filter = gameObject().GetComponent<MeshFilter>()) mesh = filter->sharedMesh;
    ShowPaint();
}

void PaintingController::OnDestroy() {
    if (mainTexture && mainTexture->IsCreated()) mainTexture->Release();
    if (targetTexture1 && targetTexture1->IsCreated()) targetTexture1->Release();
}

void PaintingController::ShowPaint() {
    if (auto* renderer = gameObject().GetComponent<MeshRenderer>()) {
        renderer->MaterialInstance().SetTexture("_PaintTex", mainTexture);
    }
}

void PaintingController::ResetState() {
    RenderTexture* previous = RenderTexture::Active();
    RenderTexture::SetActive(targetTexture1.get());
    Graphics::Clear(kBlank, true, true);
    RenderTexture::SetActive(previous);
    Graphics::CopyTexture(*targetTexture1, *mainTexture);
    wholeNext_ = false;
}

bool PaintingController::BandRange(float& uMin, float& uMax) {
    if (!mesh) return false;
    if (bandMesh_ != mesh.get() || bandVersion_ != mesh->Version()) {
        bandMesh_ = mesh.get();
        bandVersion_ = mesh->Version();
        hasBand_ = false;
        capBounds_[0] = capBounds_[1] = false;
        for (const Vector2& uv : mesh->UV(0)) {
            if (uv.y > kBandLimit) {
                const int side = uv.x < 0.5f ? 0 : 1;
                Vector4& b = capUV_[side];
                b = capBounds_[side] ? Vector4(std::min(b.x, uv.x), std::min(b.y, uv.y),
                                               std::max(b.z, uv.x), std::max(b.w, uv.y))
                                     : Vector4(uv, uv);
                capBounds_[side] = true;
                continue;
            }
            bandUMin_ = hasBand_ ? std::min(bandUMin_, uv.x) : uv.x;
            bandUMax_ = hasBand_ ? std::max(bandUMax_, uv.x) : uv.x;
            hasBand_ = true;
        }
    }
    uMin = bandUMin_;
    uMax = bandUMax_;
    return hasBand_;
}

void PaintingController::DrawBleedStrips(Material& material) {
    const float texel = 1.0f / static_cast<float>(textureSize);
    const float strip = static_cast<float>(kBleedTexels) * texel;
    auto draw = [&](BleedMode mode, Vector2 shift, float low, float high, float capGrowth) {
        material.SetVector("_BleedShift", Vector4(shift, capGrowth, 0.0f));
        material.SetVector("_BleedWindow", Vector4(static_cast<float>(mode), low, high, 0.0f));
        if (material.SetPass(0)) Graphics::DrawMeshNow(mesh, Matrix4(1.0f));
    };
    // Across the seam: the band's first rows continue above its top edge, its last rows
    // below its bottom edge (v just under 0 wraps to just under 1).
    draw(kBandStripV, {0.0f, kBandTop}, kBandTop - texel, kBandTop + strip, 0.0f);
    draw(kBandStripV, {0.0f, 1.0f - kBandTop}, 1.0f - strip, 1.0f, 0.0f);
    // Beyond both ends of the band, the band's end columns pushed outwards.
    float uMin = 0.0f;
    float uMax = 0.0f;
    if (BandRange(uMin, uMax)) {
        draw(kBandStripU, {-strip, 0.0f}, uMin - strip, uMin + texel, 0.0f);
        draw(kBandStripU, {strip, 0.0f}, uMax - texel, uMax + strip, 0.0f);
    }
    // Around the caps: each disc grown about its centre (the mesh draw then repaints the
    // discs themselves).
    draw(kGrownCaps, {0.0f, 0.0f}, 0.0f, 0.0f, (strip + texel) / kCapRadius);
    // Back to the plain draw for the caller's pass.
    material.SetVector("_BleedShift", Vector4(0.0f));
    material.SetVector("_BleedWindow", Vector4(0.0f));
    material.SetPass(0);
}

void PaintingController::RenderUVSpace(Material& uvSpaceMaterial) {
    RenderTexture* previous = RenderTexture::Active();
    RenderTexture::SetActive(targetTexture1.get());
    const std::shared_ptr<Shader>& shader = uvSpaceMaterial.GetShader();
    if (mesh && shader && shader->FindUniform("_BleedWindow")) DrawBleedStrips(uvSpaceMaterial);
    if (mesh) Graphics::DrawMeshNow(mesh, Matrix4(1.0f));
    RenderTexture::SetActive(previous);
    Graphics::CopyTexture(*targetTexture1, *mainTexture);
    wholeNext_ = false;
}

PaintingController::TexelRect PaintingController::ToTexels(float u0, float v0, float u1, float v1,
                                                           int margin) const {
    const float size = static_cast<float>(textureSize);
    TexelRect r;
    r.x0 = std::max(0, static_cast<int>(std::floor(u0 * size)) - margin);
    r.y0 = std::max(0, static_cast<int>(std::floor(v0 * size)) - margin);
    r.x1 = std::min(textureSize, static_cast<int>(std::ceil(u1 * size)) + margin);
    r.y1 = std::min(textureSize, static_cast<int>(std::ceil(v1 * size)) + margin);
    return r;
}

PaintingController::TexelRect PaintingController::BrushTexels(const Vector4& screenClamp,
                                                              const Matrix4& clipFromObject) {
    const std::vector<Vector3>& positions = mesh->Positions();
    const std::vector<Vector2>& uvs = mesh->UV(0);
    const std::vector<std::uint32_t>& indices = mesh->Indices();
    clipScratch_.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        clipScratch_[i] = clipFromObject * Vector4(positions[i], 1.0f);
    }
    // A fragment's screen point is a positive mix of its triangle's projected corners, so a
    // triangle whose corners' screen box misses the square paints none of its texels. The
    // slack allows for rounding in the GPU's interpolation.
    constexpr float kSlack = 1e-3f;
    const float left = screenClamp.x - kSlack;
    const float bottom = screenClamp.y - kSlack;
    const float right = screenClamp.z + kSlack;
    const float top = screenClamp.w + kSlack;
    Vector2 uvMin(1e30f);
    Vector2 uvMax(-1e30f);
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t ia = indices[t], ib = indices[t + 1], ic = indices[t + 2];
        if (ia >= positions.size() || ib >= positions.size() || ic >= positions.size() ||
            ia >= uvs.size() || ib >= uvs.size() || ic >= uvs.size()) {
            continue;  // the device draws nothing for it either
        }
        const Vector4& a = clipScratch_[ia];
        const Vector4& b = clipScratch_[ib];
        const Vector4& c = clipScratch_[ic];
        // Corners at or behind the eye have no screen point: keep the triangle.
        if (a.w > 1e-6f && b.w > 1e-6f && c.w > 1e-6f) {
            const Vector2 sa = Vector2(a) / a.w * 0.5f + 0.5f;
            const Vector2 sb = Vector2(b) / b.w * 0.5f + 0.5f;
            const Vector2 sc = Vector2(c) / c.w * 0.5f + 0.5f;
            if (std::max({sa.x, sb.x, sc.x}) < left || std::min({sa.x, sb.x, sc.x}) > right ||
                std::max({sa.y, sb.y, sc.y}) < bottom || std::min({sa.y, sb.y, sc.y}) > top) {
                continue;
            }
        }
        uvMin = glm::min(uvMin, glm::min(uvs[ia], glm::min(uvs[ib], uvs[ic])));
        uvMax = glm::max(uvMax, glm::max(uvs[ia], glm::max(uvs[ib], uvs[ic])));
    }
    if (uvMin.x > uvMax.x) return {};
    return ToTexels(uvMin.x, uvMin.y, uvMax.x, uvMax.y, 2);
}

void PaintingController::StripTexels(std::vector<TexelRect>& rects) {
    const float texel = 1.0f / static_cast<float>(textureSize);
    const float strip = static_cast<float>(kBleedTexels) * texel;
    // Whole rows and columns: the strips are a few texels thin.
    rects.push_back(ToTexels(0.0f, kBandTop - texel, 1.0f, kBandTop + strip, 2));
    rects.push_back(ToTexels(0.0f, 1.0f - strip, 1.0f, 1.0f, 2));
    if (hasBand_) {
        rects.push_back(ToTexels(bandUMin_ - strip, 0.0f, bandUMin_ + texel, 1.0f, 2));
        rects.push_back(ToTexels(bandUMax_ - texel, 0.0f, bandUMax_ + strip, 1.0f, 2));
    }
    // Each cap grown about its centre as the strip draw grows it.
    const float growth = 1.0f + (strip + texel) / kCapRadius;
    for (int side = 0; side < 2; ++side) {
        if (!capBounds_[side]) continue;
        const Vector2 centre(side == 0 ? 0.1f : 0.9f, 0.9f);
        const Vector4& b = capUV_[side];
        const Vector2 low =
            glm::min(Vector2(b.x, b.y), centre + (Vector2(b.x, b.y) - centre) * growth);
        const Vector2 high =
            glm::max(Vector2(b.z, b.w), centre + (Vector2(b.z, b.w) - centre) * growth);
        rects.push_back(ToTexels(low.x, low.y, high.x, high.y, 3));
    }
}

void PaintingController::RenderUVSpace(Material& uvSpaceMaterial, const Vector4& screenClamp,
                                       const Matrix4& modelView, const Matrix4& projection) {
    if (!mesh || wholeTextureStrokes || wholeNext_) {
        RenderUVSpace(uvSpaceMaterial);
        return;
    }
    RenderTexture* previous = RenderTexture::Active();
    RenderTexture::SetActive(targetTexture1.get());
    const std::shared_ptr<Shader>& shader = uvSpaceMaterial.GetShader();
    const bool strips = shader && shader->FindUniform("_BleedWindow");
    std::vector<TexelRect>& copies = rectScratch_;
    copies.clear();
    if (strips) {
        DrawBleedStrips(uvSpaceMaterial);  // also brings BandRange up to date
        StripTexels(copies);
    }
    // The strips reach a texel into the regions and the caps are grown over their own discs,
    // so the mesh is drawn again over every strip and cap as over the texels under the brush.
    // Texels elsewhere would only be rewritten with the paint they already hold. Each draw
    // shades every vertex of the mesh, so the rows at the band's top, the last rows and the
    // caps, all at the top of the layout, share one draw: the mesh covers little there.
    std::vector<TexelRect>& draws = drawScratch_;
    draws.clear();
    TexelRect top;
    const int topRows = static_cast<int>((kBandTop - 0.01f) * static_cast<float>(textureSize));
    for (const TexelRect& r : copies) {
        if (r.y0 < topRows) {
            draws.push_back(r);
        } else {
            top = top.Empty() ? r
                              : TexelRect{std::min(top.x0, r.x0), std::min(top.y0, r.y0),
                                          std::max(top.x1, r.x1), std::max(top.y1, r.y1)};
        }
    }
    if (!top.Empty()) draws.push_back(top);
    const TexelRect brush = BrushTexels(screenClamp, projection * modelView);
    if (!brush.Empty()) {
        copies.push_back(brush);
        draws.push_back(brush);
    }
    for (const TexelRect& r : draws) {
        Graphics::SetScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
        Graphics::DrawMeshNow(mesh, Matrix4(1.0f));
    }
    Graphics::ClearScissor();
    RenderTexture::SetActive(previous);
    for (const TexelRect& r : copies) {
        Graphics::CopyTexture(*targetTexture1, *mainTexture, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    }
}

std::unique_ptr<RenderTexture> PaintingController::GetCopyTexture() {
    std::unique_ptr<RenderTexture> copy = MakeTexture();
    Graphics::CopyTexture(*mainTexture, *copy);
    return copy;
}

void PaintingController::SetTexture(std::unique_ptr<RenderTexture>&& texture) {
    const auto refuse = [&](const std::string& what) {
        Log::Warning("PaintingController on '" + gameObject().Name() + "' cannot take " + what +
                     " as its paint; the paint is unchanged");
    };
    if (!texture) return refuse("no texture");
    // Only a caller that wrapped one of the controller's own textures in a handle of its own
    // gets here; the texture stays the controller's.
    if (texture.get() == mainTexture.get()) return refuse("its own paint texture");
    if (texture.get() == targetTexture1.get()) return refuse("its scratch target");
    if (!texture->IsCreated()) return refuse("a texture that is not on the GPU");
    if (texture->Width() != textureSize || texture->Height() != textureSize) {
        return refuse("a " + std::to_string(texture->Width()) + "×" +
                      std::to_string(texture->Height()) + " texture (textureSize is " +
                      std::to_string(textureSize) + ")");
    }
    if (mainTexture && mainTexture->IsCreated()) mainTexture->Release();
    mainTexture = std::move(texture);
    wholeNext_ = true;
    ShowPaint();
}

}  // namespace turnery
