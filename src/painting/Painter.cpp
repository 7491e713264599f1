#include "painting/Painter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "painting/PaintingController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TouchUtility.h"
#include "platform/render/Graphics.h"

namespace turnery {

void Painter::OnCreate() {
    CheckBrushSize();
    mainCamera = Camera::Main(engine());
}

void Painter::CheckBrushSize() {
    // Written so that NaN fails too.
    if (std::isfinite(brushSize) && brushSize > 0.0f) return;
    throw std::logic_error("Painter on '" + gameObject().Name() +
                           "' needs a brushSize above 0 (screen pixels), not " +
                           std::to_string(brushSize));
}

void Painter::OnDestroy() {
    if (occlusionTexture_ && occlusionTexture_->IsCreated()) occlusionTexture_->Release();
}

Vector4 Painter::BrushRect(Vector2 pointer, float brushSize, int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return Vector4(0.0f);
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    return {(pointer.x - brushSize * 0.5f) / w, (pointer.y - brushSize * 0.5f) / h, brushSize / w,
            brushSize / h};
}

Vector4 Painter::ClampRect(const Vector4& rect) {
    return {std::max(0.0f, rect.x), std::max(0.0f, rect.y), std::min(1.0f, rect.x + rect.z),
            std::min(1.0f, rect.y + rect.w)};
}

void Painter::Paint() {
    if (!TouchUtility::Enabled() || TouchUtility::TouchCount(engine()) == 0) return;
    PaintAt(TouchUtility::GetTouch(engine(), 0).position);
}

void Painter::PaintAt(Vector2 pointer) {
    if (!mainCamera) mainCamera = Camera::Main(engine());
    PaintingController* target = subject.Get();
    Camera* camera = mainCamera.Get();
    if (!target || !uvSpaceMaterial || !camera) {
        throw std::logic_error("Painter on '" + gameObject().Name() + "' needs " +
                               (!target            ? "a subject to paint"
                                : !uvSpaceMaterial ? "a uvSpaceMaterial"
                                                   : "a main camera"));
    }
    CheckBrushSize();
    const Input& input = engine().GetInput();
    // A screen without pixels (a minimised window) has no brush square: screen fractions
    // would be infinite or NaN.
    if (input.ScreenWidth() <= 0 || input.ScreenHeight() <= 0) return;
    const Vector4 rect = BrushRect(pointer, brushSize, input.ScreenWidth(), input.ScreenHeight());
    const Vector4 clamp = ClampRect(rect);
    const Matrix4 projection = camera->ProjectionMatrix();
    const Matrix4 modelView =
        camera->WorldToCameraMatrix() * target->transform().LocalToWorldMatrix();

    Material& material = *uvSpaceMaterial;
    if (occlusionMaterial) {
        const float depthRange = camera->farClip;
        RenderOcclusion(clamp, modelView, projection, depthRange, *target);
        // Size of one depth texel as a tangent of the view angle, so the shader can allow for
        // the slope of a surface seen at a glancing angle.
        const float side = static_cast<float>(occlusionTexture_->Width());
        const float texelTan = std::max((clamp.z - clamp.x) * 2.0f / (projection[0][0] * side),
                                        (clamp.w - clamp.y) * 2.0f / (projection[1][1] * side));
        material.SetTexture("_OcclusionTex", occlusionTexture_);
        material.SetVector("_OcclusionParams",
                           Vector4(depthRange, occlusionTolerance, texelTan, 0.0f));
    } else {
        material.SetTexture("_OcclusionTex", nullptr);
        material.SetVector("_OcclusionParams", Vector4(0.0f));
    }

    material.SetTexture("_BrushTex", brushTexture);
    material.SetMatrix("_PMatrix", projection);
    material.SetVector("_BrushUVRect", rect);
    material.SetVector("_BrushUVClamp", clamp);
    material.SetColor("_BrushColor", color);
    material.SetTexture("_MainTex", target->mainTexture);
    material.SetMatrix("_MVMatrix", modelView);
    // Inverted here once, not in the shader for every vertex of every draw of the stroke.
    material.SetMatrix("_MVInverse", glm::inverse(modelView));
    if (!material.SetPass(0)) return;  // logged by the device
    target->RenderUVSpace(material, clamp, modelView, projection);
}

void Painter::RenderOcclusion(const Vector4& area, const Matrix4& modelView,
                              const Matrix4& projection, float depthRange,
                              PaintingController& target) {
    const int side = std::max(1, occlusionResolution);
    if (!occlusionTexture_ || occlusionTexture_->Width() != side) {
        if (occlusionTexture_) occlusionTexture_->Release();
        occlusionTexture_ = std::make_shared<RenderTexture>(side, side, true);
        occlusionTexture_->wrap = TextureWrap::Clamp;
        // Packed distances must not be mixed by filtering.
        occlusionTexture_->filter = TextureFilter::Point;
    }
    occlusionTexture_->Create();

    // The camera's projection narrowed to the clipped brush square (x0, y0, x1, y1): its part
    // of normalised device space, 2·x0 − 1 … 2·x1 − 1 across, is stretched over the whole map.
    const float w = std::max(area.z - area.x, 1e-6f);
    const float h = std::max(area.w - area.y, 1e-6f);
    const float centreX = area.x + area.z - 1.0f;
    const float centreY = area.y + area.w - 1.0f;
    Matrix4 crop(1.0f);
    crop[0][0] = 1.0f / w;
    crop[1][1] = 1.0f / h;
    crop[3][0] = -centreX / w;
    crop[3][1] = -centreY / h;

    Material& depth = *occlusionMaterial;
    depth.SetMatrix("_PMatrix", crop * projection);
    depth.SetMatrix("_MVMatrix", modelView);
    depth.SetVector("_OcclusionParams", Vector4(depthRange, 0, 0, 0));

    RenderTexture* previous = RenderTexture::Active();
    RenderTexture::SetActive(occlusionTexture_.get());
    // White is the farthest distance: nothing hides what lies outside the workpiece.
    Graphics::Clear(Color(1.0f), true, true);
    if (target.mesh && depth.SetPass(0)) Graphics::DrawMeshNow(target.mesh, Matrix4(1.0f));
    RenderTexture::SetActive(previous);
}

}  // namespace turnery
