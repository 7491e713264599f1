// Render textures on the device: lifetime, drawing into them and restoring the previous
// target, clearing, copying, sampling them in a pass, and drawing a mesh now with a pass.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/Graphics.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderTexture.h"

namespace turnery::testing {
namespace {

// Draws a mesh unwrapped: each vertex goes to its first UV on the target, and the texel takes
// _MainTex at the UV shifted by _Offset, times _Color.
constexpr const char* kUvSpaceShader = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec2 _Offset;
#ifdef VERTEX
in vec3 a_position;
in vec2 a_uv0;
out vec2 v_uv;
void main() {
    v_uv = a_uv0;
    gl_Position = vec4(a_uv0 * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
out vec4 fragColor;
void main() { fragColor = _Color * texture(_MainTex, v_uv + _Offset); }
#endif
)";

/// A mesh covering the UV square [u0, u1] × [v0, v1] (positions equal to the UVs).
std::shared_ptr<Mesh> UvRect(float u0, float v0, float u1, float v1) {
    auto mesh = std::make_shared<Mesh>();
    // The corners run in the same order as MakeQuad's, and the positions repeat the UVs only to
    // give the mesh one position per vertex. The shader above reads a_uv0 alone, so the UVs decide
    // where the rectangle lands on the target.
    const Vector2 uvs[] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    std::vector<Vector3> positions;
    for (const Vector2& uv : uvs) positions.emplace_back(uv, 0.0f);
    const std::uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    mesh->SetPositions(positions);
    mesh->SetUV(0, uvs);
    mesh->SetIndices(indices);
    return mesh;
}

// Adds to the screen, engine and renderer of RenderTest a material that paints in UV space, so
// tests can draw into a texture without a camera.
class RenderTextureTest : public RenderTest {
  protected:
    void SetUp() override {
        // The base goes first, because it creates the backend and renderer whose device the
        // textures and passes of these tests work on.
        RenderTest::SetUp();
        uvPass = std::make_shared<Material>(Shader::FromSource("uv space", kUvSpaceShader));
        // A mesh unwrapped to its UVs may face either way on the target, so neither side may be
        // culled.
        uvPass->cullMode = CullMode::Off;
        // The targets here are made without depth, and the shader puts every vertex at depth 0.
        uvPass->depthTest = false;
        uvPass->SetColor("_Color", Color(1.0f));
    }

    // Clears a whole texture to one colour. The target bound before is put back, so a test can
    // call this between its own draws without losing its binding.
    static void Fill(RenderTexture& target, const Color& color) {
        RenderTexture* previous = RenderTexture::Active();
        RenderTexture::SetActive(&target);
        Graphics::Clear(color);
        RenderTexture::SetActive(previous);
    }

    std::shared_ptr<Material> uvPass;
};

TEST_F(RenderTextureTest, CreateReleaseAndIsCreated) {
    RenderTexture texture(16, 8);
    // Constructing only describes the texture; the device texture comes with Create.
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_FALSE(texture.HasDepth());
    EXPECT_EQ(texture.wrap, TextureWrap::Repeat);
    EXPECT_TRUE(texture.Create());
    EXPECT_TRUE(texture.IsCreated());
    EXPECT_NE(texture.DeviceHandle(), 0u);
    // A new texture starts transparent black.
    const Image fresh = texture.ReadPixels();
    EXPECT_EQ(fresh.width, 16);
    // Width and height differ, so reading the last texel, (15, 7) of 16 × 8, would also show the
    // two being swapped.
    EXPECT_EQ(fresh.Pixel(15, 7), (Rgba{0, 0, 0, 0}));
    texture.Release();
    EXPECT_FALSE(texture.IsCreated());
    texture.Release();  // releasing twice is harmless
    EXPECT_THROW(RenderTexture(0, 4), std::invalid_argument);
}

TEST_F(RenderTextureTest, DrawingIntoATextureLeavesTheScreenAlone) {
    const Color red{1, 0, 0, 1};
    AddMesh("quad", MakeQuad(1.0f), red);
    RenderTexture target(8, 8);
    ASSERT_EQ(RenderTexture::Active(), nullptr);
    RenderTexture::SetActive(&target);
    EXPECT_EQ(RenderTexture::Active(), &target);
    // Green appears neither in the quad nor in the background, so a clear that reached the wrong
    // surface would show up in the checks below.
    Graphics::Clear(Color(0, 1, 0, 1));
    RenderTexture::SetActive(nullptr);

    const Image screen = Frame();
    EXPECT_TRUE(Near(PixelAt(screen, {0, 0, 0}), ToRgba(red)));
    EXPECT_TRUE(Near(screen.Pixel(0, 0), ToRgba(background)));
    EXPECT_EQ(target.ReadPixels().Pixel(4, 4), (Rgba{0, 255, 0, 255}));
}

TEST_F(RenderTextureTest, ReleasingTheActiveTargetFallsBackToTheScreen) {
    RenderTexture target(8, 8);
    RenderTexture::SetActive(&target);
    // Release has to unbind the texture as well, or the active target would be one with no storage
    // behind it.
    target.Release();
    EXPECT_EQ(RenderTexture::Active(), nullptr);
    {
        // The same rule for destruction: the texture dies at the end of this block while still
        // bound, and Active() must not keep its address.
        auto scoped = std::make_unique<RenderTexture>(4, 4);
        RenderTexture::SetActive(scoped.get());
    }
    EXPECT_EQ(RenderTexture::Active(), nullptr);
}

TEST_F(RenderTextureTest, CopyTransfersEveryTexel) {
    RenderTexture source(8, 8);
    RenderTexture destination(8, 8);
    Fill(source, Color(0.2f, 0.4f, 0.6f, 0.8f));
    Fill(destination, Color(0, 0, 0, 0));
    Graphics::CopyTexture(source, destination);
    const Image copied = destination.ReadPixels();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            ASSERT_TRUE(Near(copied.Pixel(x, y), ToRgba(Color(0.2f, 0.4f, 0.6f, 0.8f))));
        }
    }
    RenderTexture wrongSize(8, 4);
    EXPECT_THROW(Graphics::CopyTexture(source, wrongSize), std::invalid_argument);
    // A destination not yet on the device is made by the copy, and still gets the source.
    RenderTexture unmade(8, 8);
    ASSERT_FALSE(unmade.IsCreated());
    Graphics::CopyTexture(source, unmade);
    EXPECT_TRUE(Near(unmade.ReadPixels().Pixel(5, 3), ToRgba(Color(0.2f, 0.4f, 0.6f, 0.8f))));
}

TEST_F(RenderTextureTest, MeshDrawnNowInUvSpaceReadsOneTextureWhileWritingAnother) {
    // The paint so far (green) is read while the stroke target is written, then copied back,
    // as a texture-space painter does.
    RenderTexture paint(16, 16);
    RenderTexture scratch(16, 16);
    Fill(paint, Color(0, 1, 0, 1));
    RenderTexture* previous = RenderTexture::Active();
    RenderTexture::SetActive(&scratch);
    // White with zero alpha marks the texels that the draw leaves untouched.
    Graphics::Clear(Color(1, 1, 1, 0));
    // The empty deleter lends the local texture to the material without giving up ownership, so
    // uvPass may draw with it only while paint is alive.
    uvPass->SetTexture("_MainTex", std::shared_ptr<Texture>(&paint, [](Texture*) {}));
    uvPass->SetColor("_Color", Color(1, 0.5f, 1, 1));
    // The pass is activated after its texture and colour are set and before the draw, which needs
    // an active pass.
    ASSERT_TRUE(uvPass->SetPass(0));
    // UVs 0 to 0.5 of 16 texels cover texels 0 to 7 on both axes, so (6, 6) is inside and (10, 2)
    // outside.
    Graphics::DrawMeshNow(UvRect(0.0f, 0.0f, 0.5f, 0.5f), Matrix4(1.0f));
    RenderTexture::SetActive(previous);
    // Copying back replaces all of paint, including the green outside the mesh, which is why white
    // is expected there.
    Graphics::CopyTexture(scratch, paint);

    const Image result = paint.ReadPixels();
    EXPECT_TRUE(Near(result.Pixel(2, 2), Rgba{0, 128, 0, 255}));  // drawn: green × colour
    EXPECT_TRUE(Near(result.Pixel(6, 6), Rgba{0, 128, 0, 255}));
    EXPECT_TRUE(Near(result.Pixel(10, 2), Rgba{255, 255, 255, 0}));  // outside the mesh
    EXPECT_TRUE(Near(result.Pixel(2, 10), Rgba{255, 255, 255, 0}));
    EXPECT_EQ(RenderTexture::Active(), nullptr);
}

TEST_F(RenderTextureTest, RenderTexturesWrapAround) {
    // Left half red, right half blue; read back through a shift of one whole texture width
    // plus a quarter, a repeating texture gives the colour a quarter further on.
    RenderTexture halves(16, 16);
    RenderTexture::SetActive(&halves);
    // With no texture set, the draws below are expected to give plain _Color, as if a white
    // texture were bound.
    uvPass->SetTexture("_MainTex", nullptr);
    uvPass->SetColor("_Color", Color(1, 0, 0, 1));
    ASSERT_TRUE(uvPass->SetPass(0));
    Graphics::DrawMeshNow(UvRect(0.0f, 0.0f, 0.5f, 1.0f), Matrix4(1.0f));
    uvPass->SetColor("_Color", Color(0, 0, 1, 1));
    ASSERT_TRUE(uvPass->SetPass(0));
    Graphics::DrawMeshNow(UvRect(0.5f, 0.0f, 1.0f, 1.0f), Matrix4(1.0f));

    RenderTexture shifted(16, 16);
    // The target changes before halves is sampled, so that no draw reads the texture it writes.
    RenderTexture::SetActive(&shifted);
    // Point sampling keeps red and blue from mixing at the seam and at the wrapped edge.
    halves.filter = TextureFilter::Point;
    uvPass->SetTexture("_MainTex", std::shared_ptr<Texture>(&halves, [](Texture*) {}));
    uvPass->SetColor("_Color", Color(1.0f));
    // Every coordinate ends up above 1. Texel 6 has its centre at 6.5 / 16 = 0.406, which becomes
    // 1.656 and wraps to 0.656, in the blue half. Clamping would read the blue right edge
    // everywhere, so the red results prove the wrap.
    uvPass->SetVector("_Offset", Vector4(1.25f, 0.0f, 0.0f, 0.0f));
    ASSERT_TRUE(uvPass->SetPass(0));
    Graphics::DrawMeshNow(UvRect(0.0f, 0.0f, 1.0f, 1.0f), Matrix4(1.0f));
    RenderTexture::SetActive(nullptr);

    const Image result = shifted.ReadPixels();
    EXPECT_TRUE(Near(result.Pixel(1, 8), Rgba{255, 0, 0, 255}));   // reads u = 0.28
    EXPECT_TRUE(Near(result.Pixel(6, 8), Rgba{0, 0, 255, 255}));   // reads u = 0.65
    EXPECT_TRUE(Near(result.Pixel(14, 8), Rgba{255, 0, 0, 255}));  // reads u = 1.15 → 0.15
}

TEST_F(RenderTextureTest, RenderTextureShowsOnASceneMesh) {
    auto picture = std::make_shared<RenderTexture>(4, 4);
    Fill(*picture, Color(0.5f, 0.25f, 1.0f, 1.0f));
    // White leaves the picture's colour as it is: 0.5, 0.25 and 1 arrive as about 128, 64 and 255.
    MeshRenderer& quad = AddMesh("quad", MakeQuad(1.0f), Color(1.0f));
    quad.MaterialInstance().SetTexture("_MainTex", picture);
    const Image screen = Frame();
    EXPECT_TRUE(Near(PixelAt(screen, {0, 0, 0}), ToRgba(Color(0.5f, 0.25f, 1.0f, 1.0f))));
}

TEST_F(RenderTextureTest, ImmediateDrawingNeedsAnActivePassAndPassZero) {
    EXPECT_THROW(Graphics::DrawMeshNow(UvRect(0, 0, 1, 1), Matrix4(1.0f)), std::logic_error);
    EXPECT_THROW(uvPass->SetPass(1), std::out_of_range);
    Material noShader;
    // A missing shader is reported by the return value, not by an exception, hence the ASSERT_TRUE
    // around SetPass in the other tests.
    EXPECT_FALSE(noShader.SetPass(0));
}

// A plain TEST without the fixture, so no backend or renderer exists while it runs.
TEST(RenderTextureWithoutDevice, CreatingNeedsADevice) {
    RenderTexture texture(4, 4);
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_THROW(texture.Create(), std::logic_error);
    EXPECT_EQ(texture.DeviceHandle(), 0u);
    EXPECT_EQ(RenderTexture::Active(), nullptr);
    EXPECT_THROW(RenderTexture::SetActive(&texture), std::logic_error);
    EXPECT_THROW(Graphics::Clear(Color(0.0f)), std::logic_error);
    Material material;
    // The same shaderless material returns false when there is a device; here the missing device
    // is what counts, and it throws.
    EXPECT_THROW(material.SetPass(0), std::logic_error);
}


// Kept contents: a render texture whose texels exist nowhere else survives its context.
class KeptRenderTextureTest : public RenderTextureTest {
  protected:
    void SetUp() override {
        RenderTextureTest::SetUp();
        RenderTexture::SetKeeping(true);
    }
    void TearDown() override {
        RenderTexture::SetKeeping(false);
        RenderTextureTest::TearDown();
    }

    /// A new GL context and device in place of the old ones, as after a lost context: every
    /// GPU object of the old one is gone.
    void ReplaceDevice() {
        engine.SetRenderCallback({});
        renderer.reset();
        backend.reset();
        MakeDevice();
    }

    /// Draws `color` into the texels [x, x + width) × [y, y + height) of `target` only.
    void DrawScissored(RenderTexture& target, const Color& color, int x, int y, int width,
                       int height) {
        RenderTexture::SetActive(&target);
        Graphics::SetScissor(x, y, width, height);
        uvPass->SetColor("_Color", color);
        ASSERT_TRUE(uvPass->SetPass(0));
        Graphics::DrawMeshNow(UvRect(0.0f, 0.0f, 1.0f, 1.0f), Matrix4(1.0f));
        Graphics::ClearScissor();
        RenderTexture::SetActive(nullptr);
    }
};

TEST_F(KeptRenderTextureTest, SavedTexelsComeBackOnANewDeviceAndOnlyChangedOnesAreRead) {
    RenderTexture paint(32, 32);
    paint.KeepContents();
    paint.Create();
    Fill(paint, Color(1.0f, 0.0f, 0.0f, 1.0f));
    // A whole clear is followed on the CPU: nothing to read back.
    EXPECT_EQ(RenderTexture::SaveKept(), 0u);
    DrawScissored(paint, Color(0.0f, 1.0f, 0.0f, 1.0f), 8, 4, 8, 8);
    // Only the texels the scissored draw could reach are read.
    EXPECT_EQ(RenderTexture::SaveKept(), 64u);
    EXPECT_EQ(RenderTexture::SaveKept(), 0u);
    // A draw after the last save goes with the old device.
    DrawScissored(paint, Color(0.0f, 0.0f, 1.0f, 1.0f), 0, 0, 2, 2);

    ReplaceDevice();
    EXPECT_FALSE(paint.IsCreated());
    RenderTexture::RestoreKept();
    ASSERT_TRUE(paint.IsCreated());
    const Image back = paint.ReadPixels();
    const struct {
        int x, y;
        Rgba expected;
    } cases[] = {{0, 0, {255, 0, 0, 255}},   {31, 31, {255, 0, 0, 255}},
                 {8, 4, {0, 255, 0, 255}},   {15, 11, {0, 255, 0, 255}},
                 {16, 11, {255, 0, 0, 255}}, {15, 12, {255, 0, 0, 255}},
                 {7, 4, {255, 0, 0, 255}},   {1, 1, {255, 0, 0, 255}}};
    for (const auto& c : cases) {
        EXPECT_EQ(back.Pixel(c.x, c.y), c.expected) << "texel " << c.x << ", " << c.y;
    }
    // Drawing on the new device is kept as well.
    DrawScissored(paint, Color(0.0f, 0.0f, 1.0f, 1.0f), 20, 20, 4, 4);
    EXPECT_EQ(RenderTexture::SaveKept(), 16u);
    ASSERT_NE(paint.KeptImage(), nullptr);
    EXPECT_EQ(paint.KeptImage()->Pixel(21, 21), (Rgba{0, 0, 255, 255}));
}

TEST_F(KeptRenderTextureTest, CopiesAndUploadsFollowOnTheCpu) {
    RenderTexture source(16, 16);
    RenderTexture copy(16, 16);
    RenderTexture uploaded(16, 16);
    for (RenderTexture* t : {&source, &copy, &uploaded}) t->KeepContents();
    Fill(source, Color(0.0f, 0.0f, 1.0f, 1.0f));
    copy.Create();
    Graphics::CopyTexture(source, copy, 4, 4, 4, 4);
    Image picture;
    picture.width = picture.height = 16;
    picture.rgba.resize(16 * 16 * 4);
    for (std::size_t i = 0; i < picture.rgba.size(); ++i) {
        picture.rgba[i] = static_cast<std::uint8_t>(i * 7);
    }
    uploaded.Upload(picture);
    EXPECT_EQ(RenderTexture::SaveKept(), 0u) << "a copy from a saved texture and an upload are "
                                                "known without reading back";
    // A copy from texels changed since their save is read back.
    DrawScissored(source, Color(1.0f, 1.0f, 0.0f, 1.0f), 0, 0, 16, 16);
    Graphics::CopyTexture(source, copy, 12, 12, 2, 2);
    EXPECT_EQ(RenderTexture::SaveKept(), 16u * 16u + 4u);

    ReplaceDevice();
    RenderTexture::RestoreKept();
    const Image copied = copy.ReadPixels();
    EXPECT_EQ(copied.Pixel(4, 4), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(copied.Pixel(7, 7), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(copied.Pixel(12, 12), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(copied.Pixel(3, 4), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(copied.Pixel(8, 8), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(uploaded.ReadPixels().rgba, picture.rgba);
}

TEST_F(KeptRenderTextureTest, OffItsDeviceAKeptTextureReadsItsCopyUntilReleased) {
    RenderTexture paint(8, 8);
    paint.KeepContents();
    Fill(paint, Color(0.0f, 1.0f, 0.0f, 1.0f));
    ReplaceDevice();
    // Read where the new device has not made it yet (a page hidden while the context is lost).
    EXPECT_EQ(paint.ReadPixels().Pixel(3, 3), (Rgba{0, 255, 0, 255}));
    EXPECT_FALSE(paint.IsCreated());
    // Released contents are gone: the texture starts blank again.
    paint.Release();
    EXPECT_EQ(paint.KeptImage(), nullptr);
    EXPECT_EQ(paint.ReadPixels().Pixel(3, 3), (Rgba{0, 0, 0, 0}));
}

TEST_F(KeptRenderTextureTest, WithoutKeepingAKeptTextureHasNoCopyAndStartsBlankOnANewDevice) {
    RenderTexture::SetKeeping(false);
    RenderTexture paint(8, 8);
    paint.KeepContents();
    Fill(paint, Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(RenderTexture::SaveKept(), 0u);
    EXPECT_EQ(paint.KeptImage(), nullptr);
    ReplaceDevice();
    RenderTexture::RestoreKept();
    EXPECT_FALSE(paint.IsCreated());
    EXPECT_EQ(paint.ReadPixels().Pixel(3, 3), (Rgba{0, 0, 0, 0}));
    // Switched on later, it copies the texture whole at its first save.
    Fill(paint, Color(1.0f, 0.0f, 0.0f, 1.0f));
    RenderTexture::SetKeeping(true);
    EXPECT_EQ(RenderTexture::SaveKept(), 64u);
    ASSERT_NE(paint.KeptImage(), nullptr);
    EXPECT_EQ(paint.KeptImage()->Pixel(7, 7), (Rgba{255, 0, 0, 255}));
}

}  // namespace
}  // namespace turnery::testing
