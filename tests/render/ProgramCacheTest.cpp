// Shaders of the same text share the program their device linked once: each still draws with
// its own material's inputs, the program outlives the shader that linked it, and a new context
// links afresh for a shader that outlived the old one.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/ProgramCache.h"
#include "platform/render/Texture.h"

namespace turnery::testing {
namespace {

/// The unlit shader with its colour halved: another text, so another program.
constexpr const char* kHalfShader = R"(
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToCamera;
uniform mat4 _CameraToClip;
uniform vec4 _Color;
#ifdef VERTEX
in vec3 a_position;
void main() {
    gl_Position = _CameraToClip * _WorldToCamera * _ObjectToWorld * vec4(a_position, 1.0);
}
#endif
#ifdef FRAGMENT
out vec4 fragColor;
void main() { fragColor = vec4(_Color.rgb * 0.5, 1.0); }
#endif
)";

TEST_F(RenderTest, ShadersOfOneTextShareAProgramAndEachDrawsItsOwnInputs) {
    ProgramCache& programs = backend->Device().Programs();
    unlit->Compile();
    const std::size_t links = programs.LinkCount();
    // The same text under another name, as a scene loaded again reads it from its file.
    auto twin = Shader::FromSource("the same text again", kUnlitShader);
    twin->Compile();
    EXPECT_EQ(twin->Program(), unlit->Program());
    EXPECT_EQ(programs.LinkCount(), links);
    ASSERT_EQ(twin->Uniforms().size(), unlit->Uniforms().size());
    for (std::size_t i = 0; i < twin->Uniforms().size(); ++i) {
        EXPECT_EQ(twin->Uniforms()[i].name, unlit->Uniforms()[i].name);
        EXPECT_EQ(twin->Uniforms()[i].location, unlit->Uniforms()[i].location);
    }
    auto half = Shader::FromSource("half", kHalfShader);
    half->Compile();
    EXPECT_NE(half->Program(), unlit->Program());
    EXPECT_EQ(programs.LinkCount(), links + 1);

    // One program, three materials: a colour, a texture, and the other shader between them.
    const Color red{0.9f, 0.1f, 0.1f, 1.0f};
    AddMesh("red", MakeQuad(0.8f), red, {-3, 0, 0});
    MeshRenderer& textured = AddMesh("textured", MakeQuad(0.8f), Color(1.0f), {3, 0, 0});
    textured.sharedMaterial->SetShader(twin);
    textured.sharedMaterial->SetTexture(
        "_MainTex", Texture::FromPixels(1, 1, std::vector<std::uint8_t>{0, 200, 0, 255}));
    MeshRenderer& halved =
        AddMesh("halved", MakeQuad(0.8f), Color(0.0f, 0.0f, 1.0f, 1.0f), {0, 3, 0});
    halved.sharedMaterial->SetShader(half);
    const Image image = Frame();
    EXPECT_TRUE(Near(PixelAt(image, {-3, 0, 0}), ToRgba(red)));
    EXPECT_TRUE(Near(PixelAt(image, {3, 0, 0}), Rgba{0, 200, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(image, {0, 3, 0}), Rgba{0, 0, 128, 255}));
    EXPECT_EQ(renderer->LastMeshDrawCount(), 3);
}

TEST_F(RenderTest, TheProgramOutlivesTheShaderThatLinkedIt) {
    ProgramCache& programs = backend->Device().Programs();
    Shader::FromSource("gone before the draw", kUnlitShader)->Compile();
    const std::size_t links = programs.LinkCount();
    const Color green{0.1f, 0.8f, 0.2f, 1.0f};
    AddMesh("quad", MakeQuad(1.0f), green);
    const Image image = Frame();
    EXPECT_TRUE(Near(PixelAt(image, {0, 0, 0}), ToRgba(green)));
    EXPECT_EQ(programs.LinkCount(), links);
}

TEST_F(RenderTest, ABrokenTextIsNotKeptAndEveryShaderOfItReportsItsOwnName) {
    ProgramCache& programs = backend->Device().Programs();
    const std::size_t size = programs.Size();
    constexpr const char* kBroken =
        "#ifdef VERTEX\nvoid main() { gl_Position = vec4(0.0); }\n#endif\n"
        "#ifdef FRAGMENT\nout vec4 c;\nvoid main() { c = undefinedThing; }\n#endif\n";
    for (const char* name : {"first broken", "second broken"}) {
        auto broken = Shader::FromSource(name, kBroken);
        try {
            broken->Compile();
            ADD_FAILURE() << name << " compiled";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(programs.Size(), size);
}

/// A 16 × 16 headless screen with one quad drawn in `shader`; returns its centre pixel.
Rgba DrawOnANewContext(const std::shared_ptr<Shader>& shader, const Color& color,
                       std::size_t& linksOnThisContext) {
    HeadlessBackend backend({16, 16, 1.0f / 60.0f, 0});
    Engine engine;
    Renderer renderer(backend.Device());
    renderer.Install(engine);
    engine.GetInput().SetScreenSize(16, 16);
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>().backgroundColor = Color(0, 0, 0, 1);
    GameObject& quad = engine.CreateObject("quad");
    quad.AddComponent<MeshFilter>().sharedMesh = MakeQuad(3.0f);
    auto& meshRenderer = quad.AddComponent<MeshRenderer>();
    meshRenderer.sharedMaterial = std::make_shared<Material>(shader);
    meshRenderer.sharedMaterial->SetColor("_Color", color);
    backend.BeginFrame(engine.GetInput());
    engine.Step(1.0f / 60.0f);
    const Image image = backend.ReadPixels();
    linksOnThisContext = backend.Device().Programs().LinkCount();
    engine.SetRenderCallback({});
    return image.Pixel(8, 8);
}

TEST(ProgramCacheAcrossContexts, ANewContextLinksAgainForAShaderThatOutlivedTheOld) {
    // One shader object over two contexts, as when the backend is made again: the second
    // context's cache starts empty, so the shader links there instead of using a dead name.
    auto shader = Shader::FromSource("outlives its context", kUnlitShader);
    std::size_t firstLinks = 0;
    std::size_t secondLinks = 0;
    const Color yellow{1.0f, 1.0f, 0.0f, 1.0f};
    const Color cyan{0.0f, 1.0f, 1.0f, 1.0f};
    EXPECT_EQ(DrawOnANewContext(shader, yellow, firstLinks), ToRgba(yellow));
    EXPECT_EQ(DrawOnANewContext(shader, cyan, secondLinks), ToRgba(cyan));
    EXPECT_GE(firstLinks, 1u);
    EXPECT_EQ(secondLinks, firstLinks);
}

}  // namespace
}  // namespace turnery::testing
