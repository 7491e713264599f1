#pragma once
// Painting tests: a headless screen, the game-sized workpiece with its paint, a painter with
// the authored stroke and depth passes, and an independent map from every paint texel to the
// surface point it stands for (found by rasterising the mesh's triangles in texture space on
// the CPU), so that what a stroke painted can be judged by where that point is on screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "carving/TurningController.h"
#include "geometry/TurningMeshBuilder.h"
#include "painting/PaintMaterials.h"
#include "painting/Painter.h"
#include "painting/PaintingController.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

namespace turnery::testing {

using Rgba = std::array<std::uint8_t, 4>;

/// What a texel of the paint stands for on the mesh.
struct TexelSurface {
    bool covered = false;
    Vector3 position{0.0f};  ///< object space
    Vector3 normal{0.0f};    ///< object space, not normalised
};

/// Every texel of a size × size texture whose centre lies inside a triangle of the mesh's
/// first UV layout, with the interpolated position and normal there.
inline std::vector<TexelSurface> MapTexels(const Mesh& mesh, int size) {
    std::vector<TexelSurface> texels(static_cast<std::size_t>(size) * size);
    const auto& uv = mesh.UV(0);
    const auto& positions = mesh.Positions();
    const auto& normals = mesh.Normals();
    const auto& indices = mesh.Indices();
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t i[3] = {indices[t], indices[t + 1], indices[t + 2]};
        const Vector2 a = uv[i[0]] * float(size);
        const Vector2 b = uv[i[1]] * float(size);
        const Vector2 c = uv[i[2]] * float(size);
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::abs(area) < 1e-9f) continue;
        const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(size - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(size - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Vector2 p(x + 0.5f, y + 0.5f);
                const float wa = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
                const float wb = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
                const float wc = 1.0f - wa - wb;
                if (wa < -1e-5f || wb < -1e-5f || wc < -1e-5f) continue;
                TexelSurface& s = texels[static_cast<std::size_t>(y) * size + x];
                s.covered = true;
                s.position = wa * positions[i[0]] + wb * positions[i[1]] + wc * positions[i[2]];
                s.normal = wa * normals[i[0]] + wb * normals[i[1]] + wc * normals[i[2]];
            }
        }
    }
    return texels;
}

/// Texel `index` of an image, counted row by row from the lower-left corner.
inline Rgba At(const Image& image, int index) {
    return image.Pixel(index % image.width, index / image.width);
}

/// Bilinear lookup with repeat wrap, as the workpiece material reads the paint; 0 … 255.
inline std::array<float, 4> SampleBilinear(const Image& image, Vector2 uv) {
    const float fx = uv.x * float(image.width) - 0.5f;
    const float fy = uv.y * float(image.height) - 0.5f;
    const int x0 = int(std::floor(fx));
    const int y0 = int(std::floor(fy));
    const float tx = fx - float(x0);
    const float ty = fy - float(y0);
    auto wrap = [](int i, int n) { return ((i % n) + n) % n; };
    std::array<float, 4> result{};
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            const float w = (dx ? tx : 1 - tx) * (dy ? ty : 1 - ty);
            const Rgba p = image.Pixel(wrap(x0 + dx, image.width), wrap(y0 + dy, image.height));
            for (int c = 0; c < 4; ++c) result[c] += w * float(p[c]);
        }
    }
    return result;
}

/// A brush whose red and green give the place sampled within it (0 … 1 across and up).
inline std::shared_ptr<Texture> GradientBrush(int size = 64) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = std::uint8_t(std::lround((x + 0.5f) / size * 255.0f));
            p[1] = std::uint8_t(std::lround((y + 0.5f) / size * 255.0f));
            p[2] = 0;
            p[3] = 255;
        }
    }
    return Texture::FromPixels(size, size, std::move(rgba), "gradient brush");
}

/// A brush of one colour.
inline std::shared_ptr<Texture> SolidBrush(const Color& c) {
    auto byte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 16; ++i) {
        rgba.insert(rgba.end(), {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
    }
    return Texture::FromPixels(4, 4, std::move(rgba), "solid brush");
}

struct PaintScreen {
    int width = 256;
    int height = 256;
};

class PaintingTest : public ::testing::Test {
  protected:
    static constexpr int kTextureSize = 256;
    static constexpr float kWidth = 30.0f;
    static constexpr float kHeight = 10.0f;

    /// Makes the screen, the camera at (0, 0, cameraZ) looking along +z, the workpiece (unless
    /// `workpiece` is false) and the painter, and runs the first frame.
    void Start(PaintScreen screen = {}, float cameraZ = -60.0f, bool workpiece = true) {
        HeadlessBackend::Settings settings;
        settings.width = screen.width;
        settings.height = screen.height;
        backend = std::make_unique<HeadlessBackend>(settings);
        engine = std::make_unique<Engine>();
        engine->GetInput().SetScreenSize(screen.width, screen.height);
        GameObject& cameraObject = engine->CreateObject("Main Camera");
        cameraObject.transform().SetPosition({0.0f, 0.0f, cameraZ});
        camera = &cameraObject.AddComponent<Camera>();
        camera->fieldOfView = 36.0f;
        camera->nearClip = 1.0f;
        camera->farClip = 400.0f;
        if (workpiece) MakeWorkpiece();
        GameObject& painterObject = engine->CreateObject("Painter");
        painter = &painterObject.AddConfiguredComponent<Painter>([&](Painter& p) {
            p.uvSpaceMaterial = PaintMaterials::Stroke();
            p.occlusionMaterial = PaintMaterials::Depth();
            p.subject = controller;
            p.brushTexture = SolidBrush(Color(1.0f));
        });
        engine->Step(1.0f / 60.0f);
    }

    void MakeWorkpiece() {
        GameObject& object = engine->CreateObject("Workpiece");
        object.AddComponent<MeshFilter>();
        object.AddComponent<MeshRenderer>().sharedMaterial = std::make_shared<Material>();
        object.AddConfiguredComponent<TurningController>([](TurningController& c) {
            c.width = kWidth;
            c.height = kHeight;
            c.circumferenceSegmentCount = 50;
        });
        object.AddComponent<TurningMeshBuilder>();
        controller = &object.AddConfiguredComponent<PaintingController>(
            [](PaintingController& c) { c.textureSize = kTextureSize; });
    }

    /// An object that shows `mesh` and carries a PaintingController, instead of the workpiece.
    void UseMesh(std::shared_ptr<Mesh> mesh) {
        GameObject& object = engine->CreateObject("Painted mesh");
        object.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
        object.AddComponent<MeshRenderer>().sharedMaterial = std::make_shared<Material>();
        controller = &object.AddConfiguredComponent<PaintingController>(
            [](PaintingController& c) { c.textureSize = kTextureSize; });
        painter->subject = controller;
        engine->Step(1.0f / 60.0f);
    }

    Transform& Workpiece() { return controller->transform(); }
    Image Paint() { return controller->mainTexture->ReadPixels(); }

    /// Screen pixel of an object-space point of the painted object.
    Vector3 ScreenOf(const Vector3& objectPoint) const {
        const Vector3 world =
            Vector3(controller->transform().LocalToWorldMatrix() * Vector4(objectPoint, 1.0f));
        return camera->WorldToScreenPoint(world);
    }

    /// Cosine between the surface normal and the direction to the camera.
    float Facing(const TexelSurface& s) const {
        const Matrix4 m = controller->transform().LocalToWorldMatrix();
        const Vector3 world = Vector3(m * Vector4(s.position, 1.0f));
        const Vector3 n = glm::normalize(glm::transpose(glm::inverse(glm::mat3(m))) * s.normal);
        return glm::dot(n, glm::normalize(camera->transform().Position() - world));
    }

    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Engine> engine;
    Camera* camera = nullptr;
    PaintingController* controller = nullptr;
    Painter* painter = nullptr;
};

}  // namespace turnery::testing
