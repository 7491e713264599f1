#include "painting/PaintingController.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/render/Graphics.h"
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
}

bool PaintingController::BandRange(float& uMin, float& uMax) {
    if (!mesh) return false;
    if (bandMesh_ != mesh.get() || bandVersion_ != mesh->Version()) {
        bandMesh_ = mesh.get();
        bandVersion_ = mesh->Version();
        hasBand_ = false;
        for (const Vector2& uv : mesh->UV(0)) {
            if (uv.y > kBandLimit) continue;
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
    ShowPaint();
}

}  // namespace turnery
