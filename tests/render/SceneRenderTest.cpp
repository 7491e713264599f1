// Drawing a scene on the headless screen: placement, culling, textures, mesh uploads,
// lighting, blending and particles, checked on the pixels read back.
#include <gtest/gtest.h>

#include <new>

#include "RenderFixture.h"
#include "platform/core/Log.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Texture.h"

namespace turnery::testing {
namespace {

// Builds small scenes and checks that chosen world points come back in the expected colour. A test
// adds meshes through AddMesh, adjusts the returned renderer's material, the camera or a light,
// then calls Frame and compares PixelAt or Pixel with Near. The engine, camera, renderer and
// backend come from the RenderTest fixture, and a change shows in pixels only after another Frame,
// so later stages of a test draw again before checking. The last test builds its own backend,
// engine and renderer because it needs a multisampled screen.
TEST_F(RenderTest, MeshShowsItsColourWhereTheCameraSeesItAndBackgroundElsewhere) {
    const Color red{0.9f, 0.1f, 0.1f, 1.0f};
    AddMesh("quad", MakeQuad(0.8f), red, {3, 2, 0});
    const Image image = Frame();

    // World +x is screen right and +y screen up (left-handed scene, camera on −z).
    EXPECT_TRUE(Near(PixelAt(image, {3, 2, 0}), ToRgba(red)));
    EXPECT_TRUE(Near(PixelAt(image, {-3, 2, 0}), ToRgba(background)));
    EXPECT_TRUE(Near(PixelAt(image, {3, -2, 0}), ToRgba(background)));
    EXPECT_TRUE(Near(image.Pixel(0, 0), ToRgba(background)));
    EXPECT_TRUE(Near(image.Pixel(kSize - 1, kSize - 1), ToRgba(background)));
    const Vector3 centre = camera->WorldToScreenPoint({3, 2, 0});
    EXPECT_GT(centre.x, kSize / 2);
    EXPECT_GT(centre.y, kSize / 2);
    EXPECT_EQ(renderer->LastMeshDrawCount(), 1);
}

// One row of the culling table: how the quad is wound, which faces the material drops, and whether
// the quad's colour should then be seen.
struct CullCase {
    const char* name;
    bool clockwise;
    CullMode cull;
    bool visible;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const CullCase& c, std::ostream* os) { *os << c.name; }

class CullTest : public RenderTest, public ::testing::WithParamInterface<CullCase> {};

TEST_P(CullTest, FacesAreCulledByTheirWindingAsSeenFromTheCamera) {
    const CullCase& c = GetParam();
    const Color green{0.1f, 0.8f, 0.2f, 1.0f};
    AddMesh("quad", MakeQuad(1.0f, c.clockwise), green).sharedMaterial->cullMode = c.cull;
    const Image image = Frame();
    // The quad covers the origin, so a culled face leaves the background colour there and a kept
    // one shows green.
    const Rgba centre = PixelAt(image, {0, 0, 0});
    EXPECT_TRUE(Near(centre, ToRgba(c.visible ? green : background)));
}

// Clockwise as seen from the camera counts as the front. Back therefore keeps the clockwise quad
// and drops the other, while Front does the reverse. The case names become test name suffixes, so
// they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Winding, CullTest,
    ::testing::Values(CullCase{"ClockwiseFrontShows", true, CullMode::Back, true},
                      CullCase{"CounterClockwiseBackIsCulled", false, CullMode::Back, false},
                      CullCase{"CullOffShowsBack", false, CullMode::Off, true},
                      CullCase{"CullFrontHidesFront", true, CullMode::Front, false},
                      CullCase{"CullFrontShowsBack", false, CullMode::Front, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, TextureTexelsArriveWithRowZeroAtTheBottom) {
    // 2×2 texels, rows from the bottom: red, green / blue, white.
    std::vector<std::uint8_t> pixels = {255, 0, 0,   255, 0,   255, 0,   255,
                                        0,   0, 255, 255, 255, 255, 255, 255};
    // Four bytes a texel, left to right within a row: texel (x, y) starts at byte (y * 2 + x) * 4,
    // so blue at (0, 1) starts at byte 8.
    auto texture = Texture::FromPixels(2, 2, pixels);
    // Nearest-texel reads keep neighbouring colours out of the probes, so each one can be compared
    // with a pure texel colour.
    texture->filter = TextureFilter::Point;
    texture->wrap = TextureWrap::Clamp;
    // The quad spans −2 to 2 both ways, so each texel covers 2 × 2 units and the probes at ±1 hit
    // texel centres. White leaves the texel colours unchanged.
    MeshRenderer& quad = AddMesh("quad", MakeQuad(2.0f), Color(1.0f));
    quad.sharedMaterial->SetTexture("_MainTex", texture);
    const Image image = Frame();

    EXPECT_TRUE(Near(PixelAt(image, {-1, -1, 0}), Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(image, {1, -1, 0}), Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(image, {-1, 1, 0}), Rgba{0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(image, {1, 1, 0}), Rgba{255, 255, 255, 255}));
}

/// Two texels, red on the left and blue on the right, read with the nearest texel.
std::shared_ptr<Texture> RedBlueTexels() {
    // On a quad from −2 to 2, red covers negative x and blue positive x.
    auto texture = Texture::FromPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    texture->filter = TextureFilter::Point;
    texture->wrap = TextureWrap::Clamp;
    return texture;
}

TEST_F(RenderTest, ChangesBetweenFramesReachTheNextFramesPasses) {
    // The device sets only the state that differs from what it set last: a moved camera, a
    // texture's new filter and a material's new culling must still take effect.
    MeshRenderer& quad = AddMesh("quad", MakeQuad(2.0f), Color(1.0f));
    auto texture = RedBlueTexels();
    quad.sharedMaterial->SetTexture("_MainTex", texture);
    // Close to the seam but on the red side: u = (−0.2 + 2) / 4 = 0.45, which is red by nearest
    // texel and a mixture when filtered.
    const Vector3 leftOfCentre{-0.2f, 0.0f, 0.0f};
    EXPECT_TRUE(Near(PixelAt(Frame(), leftOfCentre), Rgba{255, 0, 0, 255}));

    camera->transform().SetPosition({1.0f, 0.5f, -10.0f});
    // Changed on a texture that has already been drawn, so the new filter has to reach a texture
    // the device already knows.
    texture->filter = TextureFilter::Bilinear;
    const Rgba blended = PixelAt(Frame(), leftOfCentre);
    // Texel centres lie at u 0.25 and 0.75, so at 0.45 blue weighs (0.45 − 0.25) / 0.5 = 0.4. That
    // gives about 153 red and 102 blue, and the limits leave room for the pixel's exact position.
    EXPECT_GT(blended[0], 100);
    EXPECT_GT(blended[2], 50) << "a bilinear read blends in the blue texel";

    // The quad turns its front to the camera, so dropping front faces must uncover the background.
    quad.sharedMaterial->cullMode = CullMode::Front;
    EXPECT_TRUE(Near(PixelAt(Frame(), leftOfCentre), ToRgba(background)));
    quad.sharedMaterial->cullMode = CullMode::Off;
    // Both settings change back together; pure red proves that the quad is drawn again and that no
    // blue is mixed in any more.
    texture->filter = TextureFilter::Point;
    EXPECT_TRUE(Near(PixelAt(Frame(), leftOfCentre), Rgba{255, 0, 0, 255}));
}

TEST_F(RenderTest, ATextureMadeAfterAnotherIsFreedSamplesByItsOwnSettings) {
    // A new GL texture may get the name of one freed before it; its sampling is its own.
    MeshRenderer& quad = AddMesh("quad", MakeQuad(2.0f), Color(1.0f));
    const Vector3 leftOfCentre{-0.2f, 0.0f, 0.0f};
    for (int round = 0; round < 3; ++round) {
        // The test keeps no pointer of its own to the texture, so clearing the material's slot
        // below can release it. A local copy would keep it alive and its name could not be reused.
        quad.sharedMaterial->SetTexture("_MainTex", RedBlueTexels());
        // A leftover bilinear filter would mix blue in at this point, which lies near the seam.
        EXPECT_TRUE(Near(PixelAt(Frame(), leftOfCentre), Rgba{255, 0, 0, 255})) << round;
        quad.sharedMaterial->SetTexture("_MainTex", nullptr);  // the texture is freed
    }
}

TEST_F(RenderTest, PngFileKeepsItsTopRowAtTheTopOfTheTexture) {
    // A picture file lists its top row first; Image and Texture both count from the bottom.
    Image picture;
    picture.width = 1;
    picture.height = 2;
    // Rows are stored bottom first, one texel each, so a flipped row order swaps the two colours.
    picture.rgba = {255, 0, 0, 255, 0, 0, 255, 255};  // bottom red, top blue
    const auto file = std::filesystem::path(::testing::TempDir()) / "two_rows.png";
    picture.SavePng(file);
    auto texture = Texture::Load(file);
    ASSERT_EQ(texture->Width(), 1);
    ASSERT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Pixels(), picture.rgba);

    texture->filter = TextureFilter::Point;
    MeshRenderer& quad = AddMesh("quad", MakeQuad(2.0f), Color(1.0f));
    quad.sharedMaterial->SetTexture("_MainTex", texture);
    const Image image = Frame();
    // The lower texel covers y from −2 to 0 and the upper one from 0 to 2; the probes sit at the
    // middle of each.
    EXPECT_TRUE(Near(PixelAt(image, {0, -1, 0}), Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(image, {0, 1, 0}), Rgba{0, 0, 255, 255}));
}

TEST_F(RenderTest, RefilledMeshIsUploadedAgain) {
    // The test keeps its own pointer to the mesh so that it can edit the same object the renderer
    // draws.
    auto mesh = MakeQuad(0.8f);
    const Color red{1, 0, 0, 1};
    AddMesh("quad", mesh, red);
    Image image = Frame();
    // Establishes that the first shape was uploaded and drawn; without that, the later checks
    // would say nothing about a second upload.
    ASSERT_TRUE(Near(PixelAt(image, {0, 0, 0}), ToRgba(red)));

    // Refill in place: the same quad, moved to the right.
    for (Vector3& p : mesh->EditPositions()) p.x += 3.0f;
    image = Frame();
    // The quad moves from −0.8…0.8 to 2.2…3.8, so the two places do not overlap and stale buffers
    // would still show red here.
    EXPECT_TRUE(Near(PixelAt(image, {0, 0, 0}), ToRgba(background)));
    EXPECT_TRUE(Near(PixelAt(image, {3, 0, 0}), ToRgba(red)));

    // Emptied: nothing is drawn.
    mesh->Clear();
    image = Frame();
    EXPECT_TRUE(Near(PixelAt(image, {3, 0, 0}), ToRgba(background)));
}

TEST_F(RenderTest, AMeshMadeWhereADestroyedOneLivedGetsItsOwnBuffers) {
    // Two meshes built by the same calls (so the same Version()) in the same storage: a cache
    // keyed by address and version would draw the first one's buffers for the second.
    alignas(Mesh) static unsigned char storage[sizeof(Mesh)];
    auto inPlace = [](float x) {
        // The storage is static, not from the heap, so the deleter runs the destructor and must
        // not call delete.
        auto mesh = std::shared_ptr<Mesh>(new (storage) Mesh, [](Mesh* m) { m->~Mesh(); });
        auto quad = MakeQuad(0.8f);
        std::vector<Vector3> positions = quad->Positions();
        for (Vector3& p : positions) p.x += x;
        // Each call of the lambda makes the same two setter calls on a fresh mesh, which is what
        // gives both meshes equal versions despite their different positions.
        mesh->SetPositions(positions);
        mesh->SetIndices(quad->Indices());
        return mesh;
    };
    const Color red{1, 0, 0, 1};
    MeshRenderer& quad = AddMesh("quad", inPlace(-3.0f), red);
    Image image = Frame();
    ASSERT_TRUE(Near(PixelAt(image, {-3, 0, 0}), ToRgba(red)));
    const std::uint64_t version =
        quad.gameObject().GetComponent<MeshFilter>()->sharedMesh->Version();

    // The filter has to let go of the first mesh before the second is constructed, or a live
    // object would be overwritten in the shared storage.
    quad.gameObject().GetComponent<MeshFilter>()->sharedMesh.reset();
    auto replacement = inPlace(3.0f);
    // These two asserts confirm the setup: if the address or the version differed, a cache keyed
    // by them would pass unnoticed.
    ASSERT_EQ(replacement.get(), reinterpret_cast<Mesh*>(storage));
    ASSERT_EQ(replacement->Version(), version);
    quad.gameObject().GetComponent<MeshFilter>()->sharedMesh = replacement;
    image = Frame();
    EXPECT_TRUE(Near(PixelAt(image, {3, 0, 0}), ToRgba(red)));
    // Red here would mean that the first mesh's buffers were drawn for its replacement.
    EXPECT_TRUE(Near(PixelAt(image, {-3, 0, 0}), ToRgba(background)));
    // The filter and the local pointer both let go, so the mesh is destroyed here and not later
    // with the fixture's engine.
    quad.gameObject().GetComponent<MeshFilter>()->sharedMesh.reset();
    replacement.reset();
}

TEST_F(RenderTest, BuffersOfDestroyedMeshesAreFreed) {
    auto kept = MakeQuad();
    auto dropped = MakeQuad();
    AddMesh("kept", kept, Color(1.0f));
    MeshRenderer& other = AddMesh("dropped", dropped, Color(1.0f), {3, 0, 0});
    Frame();
    EXPECT_EQ(backend->Device().CachedMeshCount(), 2u);
    engine.Destroy(other.gameObject());
    // Destroying the object does not release this pointer; the mesh can die only once the test's
    // own reference is gone too.
    dropped.reset();
    Frame();  // the object goes at the end of this frame
    // The mesh is still alive while the previous frame draws, so its buffers are expected to be
    // gone only after this second one.
    Frame();
    EXPECT_EQ(backend->Device().CachedMeshCount(), 1u);
}

TEST_F(RenderTest, MalformedMeshIsSkippedWithALogLine) {
    // Declared before the first frame, so that it is already listening when the mesh is rejected.
    LogCapture log;
    auto bad = MakeQuad();
    // The quad has four vertices, so valid indices run from 0 to 3 and 99 points past the end of
    // its positions.
    bad->EditIndices()[2] = 99;
    AddMesh("bad", bad, Color(1, 0, 0, 1));
    // A sound mesh beside the bad one shows that rejecting a mesh does not end the pass.
    AddMesh("good", MakeQuad(0.8f), Color(0, 1, 0, 1), {3, 0, 0});
    const Image image = Frame();
    EXPECT_TRUE(Near(PixelAt(image, {0, 0, 0}), ToRgba(background)));
    EXPECT_TRUE(Near(PixelAt(image, {3, 0, 0}), Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "index 99"));
}

// One source serves both stages, each picking its section by VERTEX or FRAGMENT. Multiplying the
// normal on the left of _WorldToObject applies the inverse transpose, which keeps normals
// perpendicular under uneven scaling. _LightDirection points towards the light, so a face turned
// to it gets a positive dot product; max cuts off faces turned away, leaving them the ambient
// colour alone.
constexpr const char* kLambertShader = R"(
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToObject;
uniform mat4 _WorldToCamera;
uniform mat4 _CameraToClip;
uniform vec3 _LightDirection;
uniform vec4 _LightColor;
uniform vec4 _AmbientColor;
#ifdef VERTEX
in vec3 a_position;
in vec3 a_normal;
out vec3 v_normal;
void main() {
    v_normal = normalize((vec4(a_normal, 0.0) * _WorldToObject).xyz);
    gl_Position = _CameraToClip * _WorldToCamera * _ObjectToWorld * vec4(a_position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec3 v_normal;
out vec4 fragColor;
void main() {
    float lambert = max(dot(normalize(v_normal), _LightDirection), 0.0);
    fragColor = vec4(_AmbientColor.rgb + _LightColor.rgb * lambert, 1.0);
}
#endif
)";

TEST_F(RenderTest, DirectionalLightLightsTheFacesItShinesOn) {
    auto quad = MakeQuad(2.0f);
    const std::vector<Vector3> normals(4, Vector3(0, 0, -1));  // towards the camera
    quad->SetNormals(normals);
    MeshRenderer& lit = AddMesh("lit", quad, Color(1.0f));
    lit.sharedMaterial->SetShader(Shader::FromSource("lambert", kLambertShader));
    GameObject& lightObject = engine.CreateObject("Light");
    auto& light = lightObject.AddComponent<Light>();
    // Light and ambient together stay below 1, so clamping in the screen's colours cannot hide a
    // wrong sum.
    light.color = Color(0.5f, 0.5f, 0.5f, 1.0f);
    light.intensity = 1.0f;
    light.ambientColor = Color(0.2f, 0.2f, 0.2f, 1.0f);

    lightObject.transform().SetLocalEulerAngles({0, 0, 0});  // shines along +z, onto the face
    Image image = Frame();
    // The face looks straight at the light, so the cosine is 1: 0.2 + 0.5 × 1 = 0.7.
    EXPECT_TRUE(Near(PixelAt(image, {0, 0, 0}), ToRgba(Color(0.7f, 0.7f, 0.7f, 1.0f))));

    lightObject.transform().SetLocalEulerAngles({0, 180, 0});  // shines along −z, from behind
    image = Frame();
    // The dot product is −1 and is cut to 0, which leaves the ambient 0.2.
    EXPECT_TRUE(Near(PixelAt(image, {0, 0, 0}), ToRgba(Color(0.2f, 0.2f, 0.2f, 1.0f))));

    lightObject.transform().SetLocalEulerAngles({0, 60, 0});  // 60° off the face's normal
    image = Frame();
    // The cosine of 60° is 0.5: 0.2 + 0.5 × 0.5 = 0.45.
    EXPECT_TRUE(Near(PixelAt(image, {0, 0, 0}), ToRgba(Color(0.45f, 0.45f, 0.45f, 1.0f))));
}

TEST_F(RenderTest, SwitchingShadersKeepsEachProgramsOwnInputs) {
    // The lit shader has many inputs, the flat one few: a pass must not write the new
    // program's inputs through the previous program's uniform locations.
    LogCapture log;
    auto quad = MakeQuad(0.8f);
    quad->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
    MeshRenderer& lit = AddMesh("lit", quad, Color(1.0f), {-3, 0, 0});
    lit.sharedMaterial->SetShader(Shader::FromSource("lambert", kLambertShader));
    // Has no camera matrices, so world coordinates serve directly as clip coordinates. With the
    // object at y = 5 the small quad spans about 4.9 to 5.1, outside the visible −1 to 1: it is
    // submitted as a draw but cannot cover the lit quad.
    constexpr const char* kFlat = R"(
uniform vec4 _Color;
uniform mat4 _ObjectToWorld;
#ifdef VERTEX
in vec3 a_position;
void main() { gl_Position = _ObjectToWorld * vec4(a_position * 0.1, 1.0); }
#endif
#ifdef FRAGMENT
out vec4 fragColor;
void main() { fragColor = _Color; }
#endif
)";
    MeshRenderer& flat = AddMesh("flat", MakeQuad(1.0f), Color(0, 0, 1, 1), {0, 5, 0});
    flat.sharedMaterial->SetShader(Shader::FromSource("flat", kFlat));
    engine.CreateObject("Light").AddComponent<Light>();
    // Two frames make the programs alternate in both directions, since the second frame starts
    // with the shader that the first one had already switched away from.
    Frame();
    const Image image = Frame();
    EXPECT_FALSE(log.Contains(LogLevel::Error, "GL error"));
    // Both points lie on the lit quad, whose four normals are equal, so a directional light must
    // give them the same colour.
    EXPECT_TRUE(Near(PixelAt(image, {-3, 0, 0}), PixelAt(image, {-3, 0.5f, 0})));
    EXPECT_FALSE(Near(PixelAt(image, {-3, 0, 0}), ToRgba(background)));
    // Counts the off-screen flat quad as well, proving that both programs were used.
    EXPECT_EQ(renderer->LastMeshDrawCount(), 2);
}

TEST_F(RenderTest, BlendedMaterialsDrawOverOpaqueOnesFarToNear) {
    // Listed first and nearest, the translucent quads still draw after the opaque one.
    MeshRenderer& near = AddMesh("near", MakeQuad(1.0f), Color(0, 0, 1, 0.5f), {0, 0, -2});
    MeshRenderer& middle = AddMesh("middle", MakeQuad(1.0f), Color(0, 1, 0, 0.5f), {0, 0, -1});
    near.sharedMaterial->blendMode = BlendMode::Alpha;
    middle.sharedMaterial->blendMode = BlendMode::Alpha;
    AddMesh("far", MakeQuad(3.0f), Color(1, 0, 0, 1));
    const Image image = Frame();
    // red, then green over it, then blue over that.
    const Rgba expected = ToRgba(Color(0.25f, 0.25f, 0.5f, 1.0f));
    // Red (1, 0, 0) under half green becomes (0.5, 0.5, 0), and under half blue (0.25, 0.25, 0.5).
    // Drawing blue before green would give (0.25, 0.5, 0.25) instead. The tolerance takes up
    // rounding in the two blends.
    EXPECT_TRUE(Near(PixelAt(image, {0, 0, 0}), expected, 3));
}

TEST_F(RenderTest, BrokenShaderIsLoggedOnceAndTheRestStillDraws) {
    LogCapture log;
    MeshRenderer& broken = AddMesh("broken", MakeQuad(0.8f), Color(1, 0, 0, 1));
    // The vertex stage is valid and the fragment stage uses an undeclared name, so the failure
    // belongs to one known stage.
    broken.sharedMaterial->SetShader(
        Shader::FromSource("broken shader",
                           "#ifdef VERTEX\nvoid main() { gl_Position = vec4(0); }\n#endif\n"
                           "#ifdef FRAGMENT\nout vec4 c;\nvoid main() { c = undefinedName; }\n"
                           "#endif\n"));
    AddMesh("good", MakeQuad(0.8f), Color(0, 1, 0, 1), {3, 0, 0});
    Image image = Frame();
    // The second frame meets the same broken shader again, which is what makes a repeated report
    // detectable.
    image = Frame();
    EXPECT_TRUE(Near(PixelAt(image, {3, 0, 0}), Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(image, {0, 0, 0}), ToRgba(background)));
    std::size_t reports = 0;
    // Counts entries by the name given to the shader, so messages about anything else do not
    // affect the total.
    for (const auto& e : log.Entries()) {
        if (e.message.find("broken shader") != std::string::npos) ++reports;
    }
    EXPECT_EQ(reports, 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "fragment"));
}

TEST_F(RenderTest, WithoutACameraTheScreenIsClearedBlack) {
    AddMesh("quad", MakeQuad(3.0f), Color(1, 0, 0, 1));
    // The quad stays in the scene, and the middle of the screen, where it would otherwise appear,
    // must still be black.
    camera->gameObject().SetActive(false);
    const Image image = Frame();
    EXPECT_TRUE(Near(image.Pixel(kSize / 2, kSize / 2), Rgba{0, 0, 0, 255}));
}

TEST_F(RenderTest, ParticlesAreDrawnInTheirEffectsColour) {
    GameObject& chips = engine.CreateObject("chips");
    auto& effect = chips.AddComponent<ParticleEffect>();
    effect.color = Color(1.0f, 1.0f, 0.0f, 1.0f);
    effect.size = 1.5f;
    // With no speed and no gravity the particles stay where they are emitted, at the object's
    // origin, and the lifetime far outlasts the single frame drawn.
    effect.startSpeed = 0.0f;
    effect.gravity = Vector3(0.0f);
    effect.lifetime = 10.0f;
    effect.Play();
    const Image image = Frame();
    // Separates a failure to emit from a failure to draw: particles must exist before their pixels
    // mean anything.
    EXPECT_GT(renderer->LastParticleCount(), 0);
    EXPECT_TRUE(Near(PixelAt(image, {0, 0, 0}), Rgba{255, 255, 0, 255}, 70));
    EXPECT_TRUE(Near(PixelAt(image, {3, 3, 0}), ToRgba(background)));
}

}  // namespace
}  // namespace turnery::testing

namespace turnery::testing {
namespace {

TEST(MultisampledScreen, PixelsAreResolvedWhenReadBack) {
    // The program renders with multisampling; reading back must resolve the samples.
    HeadlessBackend backend({32, 32, 1.0f / 60.0f, 4});
    // The declaration order matters: the renderer uses the backend's device, and locals are
    // destroyed in reverse, so the device outlives the renderer.
    Engine engine;
    Renderer renderer(backend.Device());
    renderer.Install(engine);
    engine.GetInput().SetScreenSize(32, 32);
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.backgroundColor = Color(0, 0, 0, 1);
    GameObject& quad = engine.CreateObject("quad");
    quad.AddComponent<MeshFilter>().sharedMesh = MakeQuad(2.0f);
    auto& meshRenderer = quad.AddComponent<MeshRenderer>();
    meshRenderer.sharedMaterial =
        std::make_shared<Material>(Shader::FromSource("unlit", kUnlitShader));
    meshRenderer.sharedMaterial->SetColor("_Color", Color(1, 1, 0, 1));
    // The three calls belong in this order: the backend opens the frame, the step runs and draws
    // the scene, and the pixels are read afterwards.
    backend.BeginFrame(engine.GetInput());
    engine.Step(1.0f / 60.0f);
    const Image image = backend.ReadPixels();
    // The renderer is destroyed before the engine, so the engine's render callback is cleared
    // while the renderer still exists.
    engine.SetRenderCallback({});
    // Exact equality holds here because all samples of a pixel well inside the quad, or well
    // outside it, have the same colour.
    EXPECT_EQ(image.Pixel(16, 16), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(image.Pixel(1, 1), (Rgba{0, 0, 0, 255}));
    // The quad's right edge crosses the middle of a pixel column, whose samples then blend
    // into a colour between the two; a single-sampled screen would show one or the other.
    const Vector3 edge = camera.WorldToScreenPoint({2.0f, 0.0f, 0.0f});
    // A precondition: with the edge this near the middle of a column, samples fall on both sides
    // of it. Closer to a border, the pixel could be wholly covered or wholly empty.
    ASSERT_GT(edge.x - std::floor(edge.x), 0.3f);
    ASSERT_LT(edge.x - std::floor(edge.x), 0.7f);
    // Truncation gives the column that contains the edge; an edge at 22.5, for example, lies in
    // column 22.
    const Rgba straddling = image.Pixel(int(edge.x), 16);
    // With four samples, one to three covered give a red of about 64, 128 or 191. The limits admit
    // these and refuse the unblended 0 and 255.
    EXPECT_GT(straddling[0], 40);
    EXPECT_LT(straddling[0], 215);
}

}  // namespace
}  // namespace turnery::testing
