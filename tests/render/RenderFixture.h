#pragma once
// A headless screen, an engine with the renderer installed, a camera, and helpers to build
// coloured quads and read pixels back.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/screen/Renderer.h"

namespace turnery::testing {

/// Colour times an optional texture at the first UV; the colour of every test quad.
inline constexpr const char* kUnlitShader = R"(
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToCamera;
uniform mat4 _CameraToClip;
uniform vec4 _Color;
uniform sampler2D _MainTex;
#ifdef VERTEX
in vec3 a_position;
in vec2 a_uv0;
out vec2 v_uv;
void main() {
    v_uv = a_uv0;
    gl_Position = _CameraToClip * _WorldToCamera * _ObjectToWorld * vec4(a_position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
out vec4 fragColor;
void main() { fragColor = _Color * texture(_MainTex, v_uv); }
#endif
)";

using Rgba = std::array<std::uint8_t, 4>;

inline Rgba ToRgba(const Color& c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

/// True when two pixels differ by at most `tolerance` in every channel.
inline bool Near(const Rgba& a, const Rgba& b, int tolerance = 2) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
    }
    return true;
}

/// A square of side 2 about the origin in the x-y plane, corners clockwise as seen from −z
/// (a front face for a camera on −z), with UVs 0…1 across it.
inline std::shared_ptr<Mesh> MakeQuad(float half = 1.0f, bool clockwise = true) {
    auto mesh = std::make_shared<Mesh>();
    const Vector3 positions[] = {
        {-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}};
    const Vector2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const std::uint32_t cw[] = {0, 1, 2, 0, 2, 3};
    const std::uint32_t ccw[] = {0, 2, 1, 0, 3, 2};
    mesh->SetPositions(positions);
    mesh->SetUV(0, uvs);
    mesh->SetIndices(clockwise ? std::span<const std::uint32_t>(cw)
                               : std::span<const std::uint32_t>(ccw));
    return mesh;
}

class RenderTest : public ::testing::Test {
  protected:
    static constexpr int kSize = 64;

    /// The headless screen, its device and the renderer drawing on it.
    void MakeDevice() {
        HeadlessBackend::Settings settings;
        settings.width = kSize;
        settings.height = kSize;
        backend = std::make_unique<HeadlessBackend>(settings);
        renderer = std::make_unique<Renderer>(backend->Device());
        renderer->Install(engine);
    }

    void SetUp() override {
        MakeDevice();
        engine.GetInput().SetScreenSize(kSize, kSize);
        GameObject& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.transform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<Camera>();
        camera->backgroundColor = background;
        unlit = Shader::FromSource("unlit test shader", kUnlitShader);
    }

    void TearDown() override { engine.SetRenderCallback({}); }

    /// An object showing `mesh` with the unlit shader in `color`.
    MeshRenderer& AddMesh(const char* name, std::shared_ptr<Mesh> mesh, const Color& color,
                          const Vector3& position = {0, 0, 0}) {
        GameObject& object = engine.CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
        auto& meshRenderer = object.AddComponent<MeshRenderer>();
        meshRenderer.sharedMaterial = std::make_shared<Material>(unlit);
        meshRenderer.sharedMaterial->SetColor("_Color", color);
        return meshRenderer;
    }

    /// Runs one frame and returns the screen.
    Image Frame() {
        backend->BeginFrame(engine.GetInput());
        engine.Step(1.0f / 60.0f);
        return backend->ReadPixels();
    }

    /// The screen pixel under a world point.
    Rgba PixelAt(const Image& image, const Vector3& world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return image.Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    const Color background{0.1f, 0.2f, 0.3f, 1.0f};
    Engine engine;
    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;
    std::shared_ptr<Shader> unlit;
};

}  // namespace turnery::testing
