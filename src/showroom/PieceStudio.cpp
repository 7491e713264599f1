/*
 * Renders one piece off screen from an orbit view, for thumbnails and for exported pictures. Each
 * draw refills one reused mesh with the piece's profile, overrides the device's view inputs,
 * issues the draw and puts the inputs back. Picture wraps Draw in a temporary target of its own
 * and reads the pixels before releasing it.
 */
#include "showroom/PieceStudio.h"

#include <cmath>
#include <stdexcept>

#include "platform/render/Graphics.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

namespace turnery {

PieceStudio::PieceStudio(std::shared_ptr<const Material> wood, const PieceMesh::Settings& mesh)
    : wood_(std::move(wood)), meshSettings_(mesh), mesh_(std::make_shared<Mesh>()) {
    // Tests the member, because the parameter has already been moved from.
    if (!wood_) throw std::invalid_argument("PieceStudio needs the wood material");
    mesh_->MarkDynamic();
}

std::shared_ptr<Texture> PieceStudio::PaintTexture(const Piece& piece) {
    if (piece.paint.Empty()) return Texture::FromPixels(1, 1, {255, 255, 255, 0}, "blank paint");
    return Texture::FromPixels(piece.paint.width, piece.paint.height, piece.paint.rgba,
                               "paint of " + (piece.id.empty() ? std::string("a piece") : piece.id));
}

float PieceStudio::FramingDistance(const Piece& piece, float fill) {
    // With half extents 50 and 20, size is 100 + 10 = 110; at fill 0.8 the distance is 110 / (2 ·
    // 0.268 · 0.8), about 257. The floors on `fill` and on the result keep a zero fill or an empty
    // profile from giving an infinite or zero distance.
    const Vector2 half = PieceMesh::HalfExtent(piece.profile);
    // Upright, the piece is 2·half.x tall and 2·half.y wide; frame the larger with a margin
    // for the tilt, which shows the discs' depth too.
    const float size = 2.0f * std::max(half.x, half.y) + 0.5f * half.y;
    const float tanHalf = std::tan(glm::radians(kFieldOfView) * 0.5f);
    return std::max(1.0f, size / (2.0f * tanHalf * std::max(fill, 0.05f)));
}

void PieceStudio::Draw(const Piece& piece, const OrbitCamera& orbit, RenderTexture& target,
                       const Color& background) {
    GraphicsDevice& device = GraphicsDevice::Require("PieceStudio::Draw");
    PieceMesh::Fill(*mesh_, piece.profile, meshSettings_);
    device.SetActiveTarget(&target);
    Graphics::Clear(background);

    Matrix4 pose = glm::mat4_cast(orbit.CameraRotation());
    pose[3] = Vector4(orbit.CameraPosition(), 1.0f);
    // glm::perspective looks down -z while the orbit pose looks along +z, so z is mirrored after
    // the inverse pose.
    Matrix4 flipZ(1.0f);
    flipZ[2][2] = -1.0f;
    GraphicsDevice::ViewInputs& view = device.View();
    // `view` refers to the device's own state; this copy is what restores it after the draw.
    const GraphicsDevice::ViewInputs saved = view;
    view.worldToCamera = flipZ * glm::inverse(pose);
    const float aspect = static_cast<float>(target.Width()) / static_cast<float>(target.Height());
    view.cameraToClip = glm::perspective(glm::radians(kFieldOfView), aspect,
                                         0.05f * orbit.Distance(), 4.0f * orbit.Distance());
    view.cameraPosition = orbit.CameraPosition();
    // The lathe's light: from above, left and in front.
    view.lightDirection = -glm::normalize(EulerDegrees({38.0f, 28.0f, 0.0f}) * Vector3(0, 0, 1));
    view.lightColor = Color(1.0f, 0.96f, 0.9f, 1.0f) * 0.95f;
    view.ambientColor = Color(0.34f, 0.34f, 0.38f, 1.0f);

    // The paint is set on a copy, so the shared wood material stays unchanged.
    Material material = *wood_;
    material.SetTexture("_PaintTex", PaintTexture(piece));
    if (!mesh_->Indices().empty() && material.SetPass(0)) {
        Matrix4 world = glm::mat4_cast(orbit.PieceRotation());
        device.SetObjectMatrix(world);
        if (device.DrawMesh(mesh_)) ++draws_;
    }
    view = saved;
    device.SetActiveTarget(nullptr);
}

Image PieceStudio::Picture(const Piece& piece, const OrbitCamera& orbit, int size) {
    RenderTexture target(size, size, true);
    Draw(piece, orbit, target);
    Image picture = target.ReadPixels();
    target.Release();
    return picture;
}

}  // namespace turnery
