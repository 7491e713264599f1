#include "painting/PaintingController.h"

#include <algorithm>
#include <array>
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
enum BleedMode {
    kMainDraw = 0,
    kBandStripV = 1,
    kBandStripU = 2,
    kGrownCaps = 3,
    kStripAndCaps = 4,  // kBandStripU on the band and kGrownCaps on the caps, in one draw
    kSeamStrips = 5,    // kBandStripV on both sides of the seam, in one draw
};

const Color kBlank(1.0f, 1.0f, 1.0f, 0.0f);

}  // namespace

std::unique_ptr<RenderTexture> PaintingController::MakeTexture() const {
    auto texture = std::make_unique<RenderTexture>(textureSize, textureSize, false);
    texture->wrap = TextureWrap::Repeat;
    texture->filter = TextureFilter::Bilinear;
    texture->Create();
    return texture;
}

std::unique_ptr<RenderTexture> PaintingController::MakePaintTexture() const {
    auto texture = MakeTexture();
    // The paint exists only on the GPU: kept on the CPU where the context can be lost.
    texture->KeepContents();
    return texture;
}

void PaintingController::FollowPaintOntoNewDevice() {
    // The scratch texture holds the paint after every stroke; on a new device (a lost context
    // replaced) it is made from the kept paint instead of keeping a copy of its own.
    if (!targetTexture1->IsCreated() && mainTexture) {
        Graphics::CopyTexture(*mainTexture, *targetTexture1);
    }
}

void PaintingController::OnCreate() {
    if (textureSize <= 0) {
        throw std::invalid_argument("PaintingController on '" + gameObject().Name() +
                                    "' needs a positive textureSize, not " +
                                    std::to_string(textureSize));
    }
    mainTexture = MakePaintTexture();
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
    // Each cleared on its own: the paint's kept copy follows a clear without reading it back.
    for (RenderTexture* texture : {targetTexture1.get(), mainTexture.get()}) {
        RenderTexture::SetActive(texture);
        Graphics::Clear(kBlank, true, true);
    }
    RenderTexture::SetActive(previous);
    wholeStrokesLeft_ = 0;
    previousBrush_ = {};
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
    FollowPaintOntoNewDevice();
    RenderTexture* previous = RenderTexture::Active();
    RenderTexture::SetActive(targetTexture1.get());
    const std::shared_ptr<Shader>& shader = uvSpaceMaterial.GetShader();
    lastStroke_ = {};
    if (mesh && shader && shader->FindUniform("_BleedWindow")) {
        DrawBleedStrips(uvSpaceMaterial);
        lastStroke_.meshDraws += 5;
    }
    if (mesh) {
        Graphics::DrawMeshNow(mesh, Matrix4(1.0f));
        ++lastStroke_.meshDraws;
    }
    RenderTexture::SetActive(previous);
    Graphics::CopyTexture(*targetTexture1, *mainTexture);
    lastStroke_.texelsCopied = static_cast<long long>(textureSize) * textureSize;
    // A whole stroke may have changed every strip's source: the next stroke is whole too.
    wholeStrokesLeft_ = wholeTextureStrokes ? 1 : std::max(0, wholeStrokesLeft_ - 1);
    previousBrush_ = {};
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

PaintingController::BrushParts PaintingController::BrushTexels(
    const Vector4& screenClamp, const Matrix4& modelView, const Matrix4& projection) {
    const std::vector<Vector3>& positions = mesh->Positions();
    const std::vector<Vector3>& normals = mesh->Normals();
    const std::vector<Vector2>& uvs = mesh->UV(0);
    const std::vector<std::uint32_t>& indices = mesh->Indices();
    const bool haveNormals = normals.size() == positions.size();
    // The stroke shader's normal: the row vector times the inverse model-view.
    const glm::mat3 normalMatrix = glm::transpose(glm::mat3(glm::inverse(modelView)));
    clipScratch_.resize(positions.size());
    eyeScratch_.resize(positions.size());
    normalScratch_.resize(haveNormals ? positions.size() : 0);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vector4 eye = modelView * Vector4(positions[i], 1.0f);
        eyeScratch_[i] = Vector3(eye);
        clipScratch_[i] = projection * eye;
        if (haveNormals) normalScratch_[i] = normalMatrix * normals[i];
    }
    // The slack allows for rounding in the GPU's interpolation.
    constexpr float kSlack = 1e-3f;
    const float left = screenClamp.x - kSlack;
    const float bottom = screenClamp.y - kSlack;
    const float right = screenClamp.z + kSlack;
    const float top = screenClamp.w + kSlack;
    // A fragment faces the camera when its interpolated normal n and position p, mixed with
    // the same weights b, give n·(−p) = Σ b_i b_j n_i·(−p_j) above 0; with every product of a
    // corner's normal and a corner's position below 0 no fragment of the triangle can. The
    // slack keeps triangles edge-on to the eye.
    constexpr float kFacingSlack = 1e-4f;
    auto mayFace = [&](std::uint32_t ia, std::uint32_t ib, std::uint32_t ic) {
        if (!haveNormals) return true;
        const std::uint32_t corners[3] = {ia, ib, ic};
        for (std::uint32_t n : corners) {
            const Vector3& normal = normalScratch_[n];
            for (std::uint32_t q : corners) {
                const Vector3& p = eyeScratch_[q];
                const float scale = glm::length(normal) * glm::length(p);
                if (-glm::dot(normal, p) > -kFacingSlack * scale) return true;
            }
        }
        return false;
    };
    // The texels of four parts that never share a triangle, each boxed on its own: the band
    // below and above its middle row (a brush over the seam reaches both ends of v), and the
    // two caps.
    Vector2 uvMin[4] = {Vector2(1e30f), Vector2(1e30f), Vector2(1e30f), Vector2(1e30f)};
    Vector2 uvMax[4] = {Vector2(-1e30f), Vector2(-1e30f), Vector2(-1e30f), Vector2(-1e30f)};
    // The screen square as four half-planes of clip space: clip.x ≥ (2·left − 1)·clip.w and
    // so on. Each is linear in a triangle's weights, as the texture position is, so the part
    // of a triangle whose fragments can land in the square is the triangle clipped by them.
    const float edges[4][2] = {{1.0f, 2.0f * left - 1.0f},
                               {-1.0f, -(2.0f * right - 1.0f)},
                               {1.0f, 2.0f * bottom - 1.0f},
                               {-1.0f, -(2.0f * top - 1.0f)}};
    struct Corner {
        Vector2 uv;
        Vector4 clip;
    };
    Corner polygon[8];
    Corner clipped[8];
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t ia = indices[t], ib = indices[t + 1], ic = indices[t + 2];
        if (ia >= positions.size() || ib >= positions.size() || ic >= positions.size() ||
            ia >= uvs.size() || ib >= uvs.size() || ic >= uvs.size()) {
            continue;  // the device draws nothing for it either
        }
        if (!mayFace(ia, ib, ic)) continue;
        const Vector4& a = clipScratch_[ia];
        const Vector4& b = clipScratch_[ib];
        const Vector4& c = clipScratch_[ic];
        polygon[0] = {uvs[ia], a};
        polygon[1] = {uvs[ib], b};
        polygon[2] = {uvs[ic], c};
        int count = 3;
        // Corners at or behind the eye have no screen point: keep the whole triangle.
        if (a.w > 1e-6f && b.w > 1e-6f && c.w > 1e-6f) {
            for (const auto& edge : edges) {
                const int axis = (&edge - edges) < 2 ? 0 : 1;
                auto inside = [&](const Corner& k) {
                    return edge[0] * k.clip[axis] - edge[1] * k.clip.w;
                };
                int kept = 0;
                for (int i = 0; i < count; ++i) {
                    const Corner& p = polygon[i];
                    const Corner& q = polygon[(i + 1) % count];
                    const float dp = inside(p);
                    const float dq = inside(q);
                    if (dp >= 0.0f) clipped[kept++] = p;
                    if ((dp >= 0.0f) != (dq >= 0.0f) && kept < 8) {
                        const float f = dp / (dp - dq);
                        clipped[kept++] = {p.uv + (q.uv - p.uv) * f,
                                           p.clip + (q.clip - p.clip) * f};
                    }
                }
                count = kept;
                std::copy(clipped, clipped + count, polygon);
                if (count == 0) break;
            }
        }
        if (count == 0) continue;
        const Vector2 centre = (uvs[ia] + uvs[ib] + uvs[ic]) / 3.0f;
        const int part =
            centre.y <= kBandLimit ? (centre.y < 0.5f * kBandTop ? 0 : 1) : (centre.x < 0.5f ? 2 : 3);
        for (int i = 0; i < count; ++i) {
            uvMin[part] = glm::min(uvMin[part], polygon[i].uv);
            uvMax[part] = glm::max(uvMax[part], polygon[i].uv);
        }
    }
    BrushParts rects;
    for (int part = 0; part < 4; ++part) {
        if (uvMin[part].x > uvMax[part].x) continue;
        rects[static_cast<std::size_t>(part)] =
            ToTexels(uvMin[part].x, uvMin[part].y, uvMax[part].x, uvMax[part].y, 2);
    }
    return rects;
}

bool PaintingController::Meet(const TexelRect& a, const TexelRect& b) {
    return !a.Empty() && !b.Empty() && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

PaintingController::TexelRect PaintingController::Union(const TexelRect& a, const TexelRect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
            std::max(a.y1, b.y1)};
}

void PaintingController::DrawStripsNear(Material& material, const BrushParts& brush,
                                        std::vector<TexelRect>& rects) {
    const float texel = 1.0f / static_cast<float>(textureSize);
    const float strip = static_cast<float>(kBleedTexels) * texel;
    // A strip texel holds the stroke pass at the surface point it was moved from, so it can
    // change only where that point's texels are among the brush's.
    struct Strip {
        BleedMode mode = kMainDraw;
        Vector2 shift{0.0f};
        float low = 0.0f, high = 0.0f, capGrowth = 0.0f;
        std::size_t first = 0;  // its rectangles in `rects`
    };
    std::vector<Strip> strips;
    strips.reserve(5);
    auto add = [&](Strip strip, const TexelRect& placed) {
        if (placed.Empty()) return;
        if (strips.empty() || strips.back().mode != strip.mode ||
            strips.back().shift != strip.shift) {
            strip.first = rects.size();
            strips.push_back(strip);
        }
        rects.push_back(placed);
    };
    // A strip texel is drawn from the old paint around its source point with this stroke's
    // brush laid over it, so when a stroke changed its source the next stroke's strip, drawn
    // from the new paint, can still differ: the strips near the last stroke's brush are
    // drawn again too.
    const BrushParts* both[2] = {&brush, &previousBrush_};
    // Across the seam: the band's first rows continue above its top edge, its last rows
    // below its bottom edge (v just under 0 wraps to just under 1).
    const TexelRect seamLow = ToTexels(0.0f, 0.0f, 1.0f, strip + texel, 2);
    const TexelRect seamHigh = ToTexels(0.0f, kBandTop - strip, 1.0f, kBandTop, 2);
    const TexelRect lowRows = ToTexels(0.0f, kBandTop - texel, 1.0f, kBandTop + strip, 2);
    const TexelRect highRows = ToTexels(0.0f, 1.0f - strip, 1.0f, 1.0f, 2);
    // Both strips share one draw: the shader moves each band vertex by its half's shift (the
    // lower rows' is this job's, the upper rows' is in "_BleedSeam").
    const Strip seam{kSeamStrips, {0.0f, kBandTop}, kBandTop - texel, kBandTop + strip, 0.0f};
    for (const BrushParts* b : both) {
        const TexelRect& lower = (*b)[0];  // band, v below its middle
        if (Meet(lower, seamLow)) {
            add(seam, {lower.x0, lowRows.y0, lower.x1, lowRows.y1});
        }
    }
    for (const BrushParts* b : both) {
        const TexelRect& upper = (*b)[1];  // band, v above its middle
        if (Meet(upper, seamHigh)) {
            add(seam, {upper.x0, highRows.y0, upper.x1, highRows.y1});
        }
    }
    // Beyond both ends of the band, the band's end columns pushed outwards; around the caps,
    // each disc grown about its centre, which moves a point by at most the strip and a texel.
    // The caps' growth shares a draw with an end's strip: they move different vertices.
    const TexelRect endSource[2] = {ToTexels(bandUMin_, 0.0f, bandUMin_ + strip + texel, 1.0f, 2),
                                    ToTexels(bandUMax_ - strip - texel, 0.0f, bandUMax_, 1.0f, 2)};
    const TexelRect endPlaced[2] = {ToTexels(bandUMin_ - strip, 0.0f, bandUMin_ + texel, 1.0f, 2),
                                    ToTexels(bandUMax_ - texel, 0.0f, bandUMax_ + strip, 1.0f, 2)};
    const Strip endStrip[2] = {{kBandStripU, {-strip, 0.0f}, bandUMin_ - strip, bandUMin_ + texel},
                               {kBandStripU, {strip, 0.0f}, bandUMax_ - texel, bandUMax_ + strip}};
    // A part's texels already reach two texels past its triangles; the growth moves a point
    // by at most the strip and a texel, which the strip's two more texels cover.
    const int reach = kBleedTexels;
    std::vector<TexelRect>& capRects = capScratch_;
    capRects.clear();
    for (const BrushParts* b : both) {
        for (int side = 0; side < 2; ++side) {
            const TexelRect& part = (*b)[2 + static_cast<std::size_t>(side)];
            if (!capBounds_[side] || part.Empty()) continue;
            capRects.push_back({std::max(0, part.x0 - reach), std::max(0, part.y0 - reach),
                                std::min(textureSize, part.x1 + reach),
                                std::min(textureSize, part.y1 + reach)});
        }
    }
    bool capsDone = capRects.empty();
    for (int side = 0; side < 2 && hasBand_; ++side) {
        Strip job = endStrip[side];
        if (!capsDone) {
            job.mode = kStripAndCaps;
            job.capGrowth = (strip + texel) / kCapRadius;
        }
        bool any = false;
        for (const BrushParts* b : both) {
            for (std::size_t k = 0; k < 2; ++k) {
                const TexelRect& part = (*b)[k];
                if (!Meet(part, endSource[side])) continue;
                add(job, {endPlaced[side].x0, part.y0, endPlaced[side].x1, part.y1});
                any = true;
            }
        }
        if (any && !capsDone) {
            for (const TexelRect& r : capRects) add(job, r);
            capsDone = true;
        }
    }
    if (!capsDone) {
        for (const TexelRect& r : capRects) {
            add({kGrownCaps, {0.0f, 0.0f}, 0.0f, 0.0f, (strip + texel) / kCapRadius}, r);
        }
    }
    for (std::size_t k = 0; k < strips.size(); ++k) {
        const Strip& job = strips[k];
        const std::size_t end = k + 1 < strips.size() ? strips[k + 1].first : rects.size();
        TexelRect box = rects[job.first];
        for (std::size_t i = job.first; i < end; ++i) box = Union(box, rects[i]);
        material.SetVector("_BleedShift", Vector4(job.shift, job.capGrowth, 0.0f));
        material.SetVector("_BleedWindow",
                           Vector4(static_cast<float>(job.mode), job.low, job.high, 0.0f));
        if (job.mode == kSeamStrips) {
            material.SetVector("_BleedSeam",
                               Vector4(0.5f * kBandTop, 1.0f - kBandTop, 1.0f - strip, 1.0f));
        }
        if (!material.SetPass(0)) continue;
        Graphics::SetScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        Graphics::DrawMeshNow(mesh, Matrix4(1.0f));
        ++lastStroke_.meshDraws;
    }
    if (!strips.empty()) {
        // Back to the plain draw for the mesh.
        material.SetVector("_BleedShift", Vector4(0.0f));
        material.SetVector("_BleedWindow", Vector4(0.0f));
        material.SetPass(0);
    }
}

void PaintingController::RenderUVSpace(Material& uvSpaceMaterial, const Vector4& screenClamp,
                                       const Matrix4& modelView, const Matrix4& projection) {
    if (!mesh || wholeTextureStrokes || wholeStrokesLeft_ > 0) {
        RenderUVSpace(uvSpaceMaterial);
        return;
    }
    FollowPaintOntoNewDevice();
    lastStroke_ = {};
    float uMin = 0.0f;
    float uMax = 0.0f;
    BandRange(uMin, uMax);
    const BrushParts brush = BrushTexels(screenClamp, modelView, projection);
    std::vector<TexelRect>& copies = rectScratch_;
    copies.clear();
    RenderTexture* previous = RenderTexture::Active();
    RenderTexture::SetActive(targetTexture1.get());
    const std::shared_ptr<Shader>& shader = uvSpaceMaterial.GetShader();
    if (shader && shader->FindUniform("_BleedWindow")) {
        DrawStripsNear(uvSpaceMaterial, brush, copies);
    }
    for (const TexelRect& part : brush) {
        if (!part.Empty()) copies.push_back(part);
    }
    previousBrush_ = brush;
    if (!copies.empty()) {
        // One mesh draw over every copied texel: the strips reach a texel into the regions
        // and the grown caps over their own discs, which the mesh paints again. Texels of the
        // box that are not copied are rewritten with the paint they hold.
        TexelRect box = copies.front();
        for (const TexelRect& r : copies) box = Union(box, r);
        Graphics::SetScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        Graphics::DrawMeshNow(mesh, Matrix4(1.0f));
        ++lastStroke_.meshDraws;
        Graphics::ClearScissor();
    }
    RenderTexture::SetActive(previous);
    for (const TexelRect& r : copies) {
        Graphics::CopyTexture(*targetTexture1, *mainTexture, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
        lastStroke_.texelsCopied += static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0);
    }
}

std::unique_ptr<RenderTexture> PaintingController::GetCopyTexture() {
    std::unique_ptr<RenderTexture> copy = MakePaintTexture();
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
    mainTexture->KeepContents();
    // The textures now differ, and the strips lag their sources by a stroke.
    wholeStrokesLeft_ = 2;
    ShowPaint();
}

}  // namespace turnery
