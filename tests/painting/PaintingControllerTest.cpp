// The paint textures: how they are made, reset, copied, replaced and released, and that a
// stroke after an undo starts from the restored paint.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "PaintingFixture.h"
#include "painting/BrushTexture.h"
#include "platform/core/Log.h"

namespace turnery::testing {
namespace {

const Rgba kBlank{255, 255, 255, 0};

/// The number of texels that differ from `value`.
int CountOther(const Image& image, const Rgba& value) {
    int n = 0;
    for (int i = 0; i < image.width * image.height; ++i) n += At(image, i) != value;
    return n;
}

/// The number of texels with some paint on them.
int CountPainted(const Image& image) {
    int n = 0;
    for (int i = 0; i < image.width * image.height; ++i) n += At(image, i)[3] > 0;
    return n;
}

class PaintingControllerTest : public PaintingTest {
  protected:
    void SetUp() override { Start(); }

    /// A stroke of a solid brush in `colour` at a pointer given as screen fractions.
    void Stroke(const Color& colour, Vector2 at, float size = 60.0f) {
        painter->color = colour;
        painter->brushSize = size;
        painter->PaintAt({at.x * 256.0f, at.y * 256.0f});
    }

    MeshRenderer& Renderer() { return *controller->gameObject().GetComponent<MeshRenderer>(); }
};

TEST_F(PaintingControllerTest, TexturesAreSquareColourOnlyRepeatingAndOnTheDeviceAtOnce) {
    for (const auto& texture : {controller->mainTexture, controller->targetTexture1}) {
        ASSERT_TRUE(texture);
        EXPECT_TRUE(texture->IsCreated());
        EXPECT_EQ(texture->Width(), kTextureSize);
        EXPECT_EQ(texture->Height(), kTextureSize);
        EXPECT_FALSE(texture->HasDepth());
        EXPECT_EQ(texture->wrap, TextureWrap::Repeat);
    }
    EXPECT_NE(controller->mainTexture, controller->targetTexture1);
    EXPECT_EQ(controller->mesh, controller->gameObject().GetComponent<MeshFilter>()->sharedMesh);
    EXPECT_EQ(Renderer().MaterialInstance().GetTexture("_PaintTex"), controller->mainTexture);
}

TEST_F(PaintingControllerTest, PaintStartsBlankAndResetMakesItBlankAgainInBothTextures) {
    EXPECT_EQ(CountOther(Paint(), kBlank), 0);
    Stroke(Color(1, 0, 0, 1), {0.5f, 0.5f});
    ASSERT_GT(CountPainted(Paint()), 100);

    controller->ResetState();
    EXPECT_EQ(CountOther(Paint(), kBlank), 0);
    EXPECT_EQ(CountOther(controller->targetTexture1->ReadPixels(), kBlank), 0);
    const auto copy = controller->GetCopyTexture();
    EXPECT_EQ(CountOther(copy->ReadPixels(), kBlank), 0);
}

TEST_F(PaintingControllerTest, AfterAStrokeBothTexturesHoldTheSameImage) {
    Stroke(Color(0, 1, 0, 1), {0.4f, 0.6f});
    EXPECT_EQ(Paint().rgba, controller->targetTexture1->ReadPixels().rgba);
}

// A stroke rewrites the texels it can reach (and the edge strips) from the old paint, so that
// rewrite must be exact: paint away from later strokes, soft edges included, must not blur,
// drift or fade.
TEST_F(PaintingControllerTest, PaintAwayFromTheBrushSurvivesManyStrokesUnchanged) {
    painter->brushTexture = BrushTexture::SoftRound(64, 0.3f);
    painter->color = Color(0.2f, 0.5f, 0.9f, 0.8f);
    painter->brushSize = 80.0f;
    const Vector3 left = ScreenOf({-8.0f, 0.0f, -10.0f});
    painter->PaintAt({left.x, left.y});
    const Image first = Paint();

    const Vector3 right = ScreenOf({8.0f, 0.0f, -10.0f});
    for (int i = 0; i < 40; ++i) painter->PaintAt({right.x, right.y + float(i % 5)});
    const Image later = Paint();

    const std::vector<TexelSurface> texels = MapTexels(*controller->mesh, kTextureSize);
    int compared = 0;
    int softEdge = 0;
    int changed = 0;
    for (std::size_t i = 0; i < texels.size(); ++i) {
        if (!texels[i].covered || texels[i].position.x > 0.0f) continue;
        ++compared;
        const std::uint8_t alpha = At(first, int(i))[3];
        softEdge += alpha > 0 && alpha < 200;
        changed += At(first, int(i)) != At(later, int(i));
    }
    EXPECT_GT(compared, 10000);
    EXPECT_GT(softEdge, 50) << "the first stroke should leave a soft edge to watch";
    EXPECT_EQ(changed, 0);
}

// Where the GPU context can be lost, the paint keeps a CPU copy: a new device starts from it,
// the scratch texture follows it there, and strokes go on as on the old device.
TEST_F(PaintingControllerTest, KeptPaintComesBackOnANewDeviceAndStrokesGoOnFromIt) {
    RenderTexture::SetKeeping(true);
    struct KeepingOff {
        ~KeepingOff() { RenderTexture::SetKeeping(false); }
    } keepingOff;
    painter->brushTexture = BrushTexture::SoftRound(64, 0.3f);
    painter->color = Color(0.2f, 0.5f, 0.9f, 0.8f);
    painter->brushSize = 80.0f;
    const Vector3 left = ScreenOf({-8.0f, 0.0f, -10.0f});
    for (int i = 0; i < 3; ++i) painter->PaintAt({left.x + float(i), left.y});
    RenderTexture::SaveKept();
    const Image before = Paint();
    ASSERT_GT(CountPainted(before), 100);

    HeadlessBackend::Settings settings;
    settings.width = 256;
    settings.height = 256;
    backend.reset();
    backend = std::make_unique<HeadlessBackend>(settings);
    RenderTexture::RestoreKept();
    ASSERT_TRUE(controller->mainTexture->IsCreated());
    EXPECT_EQ(Paint().rgba, before.rgba);

    const Vector3 right = ScreenOf({8.0f, 0.0f, -10.0f});
    for (int i = 0; i < 5; ++i) painter->PaintAt({right.x, right.y + float(i)});
    const Image after = Paint();
    EXPECT_EQ(after.rgba, controller->targetTexture1->ReadPixels().rgba);
    const std::vector<TexelSurface> texels = MapTexels(*controller->mesh, kTextureSize);
    int kept = 0;
    int changed = 0;
    int newlyPainted = 0;
    for (std::size_t i = 0; i < texels.size(); ++i) {
        if (!texels[i].covered) continue;
        if (texels[i].position.x <= 0.0f) {
            kept += At(before, int(i))[3] > 0;
            changed += At(before, int(i)) != At(after, int(i));
        } else {
            newlyPainted += At(before, int(i))[3] == 0 && At(after, int(i))[3] > 0;
        }
    }
    EXPECT_GT(kept, 100);
    EXPECT_EQ(changed, 0) << "paint away from the new strokes is as before the new device";
    EXPECT_GT(newlyPainted, 100) << "the strokes on the new device painted";
}

TEST_F(PaintingControllerTest, ACopyIsTheCallersAndDoesNotFollowLaterStrokes) {
    Stroke(Color(1, 0, 0, 1), {0.3f, 0.5f});
    const Image before = Paint();
    const std::unique_ptr<RenderTexture> copy = controller->GetCopyTexture();
    ASSERT_TRUE(copy->IsCreated());
    EXPECT_NE(copy.get(), controller->mainTexture.get());
    EXPECT_EQ(copy->Width(), kTextureSize);
    EXPECT_FALSE(copy->HasDepth());
    EXPECT_EQ(copy->wrap, TextureWrap::Repeat);

    Stroke(Color(0, 0, 1, 1), {0.7f, 0.5f});
    EXPECT_NE(Paint().rgba, before.rgba);
    EXPECT_EQ(copy->ReadPixels().rgba, before.rgba);
}

// Whether a caller can hand a texture to SetTexture and still keep a handle of its own.
template <typename Controller, typename Held>
constexpr bool kCanHandOverAndKeep = requires(Controller& c, Held& kept) {
    c.SetTexture(kept);
};

TEST_F(PaintingControllerTest, SetTextureTakesTheTextureShowsItAndReleasesTheOldOne) {
    Stroke(Color(1, 0, 0, 1), {0.5f, 0.5f});
    std::unique_ptr<RenderTexture> kept = controller->GetCopyTexture();
    const RenderTexture* handed = kept.get();
    const std::shared_ptr<RenderTexture> old = controller->mainTexture;
    controller->ResetState();

    controller->SetTexture(std::move(kept));
    EXPECT_EQ(controller->mainTexture.get(), handed);
    EXPECT_FALSE(old->IsCreated()) << "the replaced paint must be released";
    EXPECT_EQ(Renderer().MaterialInstance().GetTexture("_PaintTex"), controller->mainTexture);
    EXPECT_GT(CountPainted(Paint()), 100);
}

// A caller that kept a handle to the texture it handed over could release the paint through
// it, and the workpiece would then sample a blank texture made anew: the paint silently
// lost. So a copy has a single holder, and the hand-over takes it from the caller.
TEST_F(PaintingControllerTest, HandingATextureOverLeavesTheCallerNothingToReleaseItBy) {
    using Copy = decltype(controller->GetCopyTexture());
    EXPECT_FALSE((kCanHandOverAndKeep<PaintingController, Copy>))
        << "SetTexture takes a texture the caller can keep";
    EXPECT_FALSE(std::is_copy_constructible_v<Copy>) << "a copy can have two holders";

    Stroke(Color(1, 0, 0, 1), {0.5f, 0.5f});
    const Image painted = Paint();
    Copy copy = controller->GetCopyTexture();
    controller->SetTexture(std::move(copy));
    EXPECT_FALSE(copy) << "the caller still holds the paint";
    // The caller's end of its copy (as the decal state's Exit does) reaches nothing.
    if (copy && copy->IsCreated()) copy->Release();
    copy.reset();
    ASSERT_TRUE(controller->mainTexture->IsCreated());
    EXPECT_EQ(Paint().rgba, painted.rgba);
    EXPECT_EQ(Renderer().MaterialInstance().GetTexture("_PaintTex"), controller->mainTexture);
}

TEST_F(PaintingControllerTest, SetTextureRefusesTexturesItCannotPaintIntoAndLeavesThemToTheCaller) {
    Stroke(Color(1, 0, 0, 1), {0.5f, 0.5f});
    const std::shared_ptr<RenderTexture> paint = controller->mainTexture;
    const Image before = Paint();

    struct Case {
        const char* name;
        std::unique_ptr<RenderTexture> texture;
        const char* warning;
    };
    auto released = controller->GetCopyTexture();
    released->Release();
    auto wrongSize = std::make_unique<RenderTexture>(kTextureSize / 2, kTextureSize / 2);
    wrongSize->Create();
    Case cases[] = {
        {"none", nullptr, "no texture"},
        {"never created", std::make_unique<RenderTexture>(kTextureSize, kTextureSize),
         "not on the GPU"},
        {"released", std::move(released), "not on the GPU"},
        {"wrong size", std::move(wrongSize), "a 128×128 texture (textureSize is 256)"},
        // A caller's handle wrapped around the controller's own textures: a caller's bug, but
        // it must not make the controller own a texture twice.
        {"scratch target", std::unique_ptr<RenderTexture>(controller->targetTexture1.get()),
         "its scratch target"},
        {"the paint", std::unique_ptr<RenderTexture>(paint.get()), "its own paint texture"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RenderTexture* handed = c.texture.get();
        const bool wasCreated = handed && c.texture->IsCreated();
        LogCapture log;
        controller->SetTexture(std::move(c.texture));
        EXPECT_EQ(c.texture.get(), handed) << "a refused texture stays with the caller";
        if (c.texture) {
            EXPECT_EQ(c.texture->IsCreated(), wasCreated);
        }
        EXPECT_EQ(controller->mainTexture, paint);
        EXPECT_TRUE(paint->IsCreated());
        EXPECT_EQ(log.Entries().size(), 1u);
        for (const LogCapture::Entry& entry : log.Entries()) {
            EXPECT_EQ(entry.level, LogLevel::Warning);
            EXPECT_NE(entry.message.find("PaintingController on 'Workpiece'"), std::string::npos)
                << entry.message;
            EXPECT_NE(entry.message.find(c.warning), std::string::npos) << entry.message;
        }
    }
    // The controller's own textures go back to it alone.
    cases[4].texture.release();
    cases[5].texture.release();
    EXPECT_TRUE(controller->targetTexture1->IsCreated());
    EXPECT_EQ(Paint().rgba, before.rgba);
    EXPECT_EQ(Renderer().MaterialInstance().GetTexture("_PaintTex"), paint);
}

// The decal state's reset, over and over: keep a copy on entry; after some decals hand the copy
// back and take a new one. Each round must bring back the picture of the entry, and the last
// copy, released on exit, must leave the paint alone.
TEST_F(PaintingControllerTest, HandingBackAKeptCopyAndCopyingAgainRestoresThePictureEveryTime) {
    Stroke(Color(1, 0, 0, 1), {0.4f, 0.5f});
    const Image entry = Paint();
    std::unique_ptr<RenderTexture> colorTexture = controller->GetCopyTexture();

    const Vector2 decals[] = {{0.6f, 0.5f}, {0.4f, 0.45f}, {0.5f, 0.6f}};
    for (const Vector2& at : decals) {
        Stroke(Color(0, 0, 1, 1), at);
        ASSERT_NE(Paint().rgba, entry.rgba);
        const RenderTexture* handed = colorTexture.get();
        controller->SetTexture(std::move(colorTexture));
        EXPECT_EQ(controller->mainTexture.get(), handed);
        colorTexture = controller->GetCopyTexture();
        EXPECT_EQ(Paint().rgba, entry.rgba);
        EXPECT_EQ(colorTexture->ReadPixels().rgba, entry.rgba);
        EXPECT_NE(colorTexture.get(), controller->mainTexture.get());
    }
    // Exit releases the copy; the paint and what the workpiece shows stay.
    if (colorTexture->IsCreated()) colorTexture->Release();
    colorTexture.reset();
    ASSERT_TRUE(controller->mainTexture->IsCreated());
    EXPECT_EQ(Paint().rgba, entry.rgba);
    EXPECT_EQ(Renderer().MaterialInstance().GetTexture("_PaintTex"), controller->mainTexture);
}

// The decal state's undo: keep a copy, paint, then put the copy back. The scratch target still
// holds the undone stroke, but the next stroke rewrites every texel of the mesh's layout in it,
// so the undone stroke does not come back.
TEST_F(PaintingControllerTest, AStrokeAfterRestoringACopyStartsFromTheCopy) {
    Stroke(Color(1, 0, 0, 1), {0.3f, 0.5f});
    const Image kept = Paint();
    controller->SetTexture(controller->GetCopyTexture());
    std::unique_ptr<RenderTexture> restore = controller->GetCopyTexture();  // the state keeps it

    Stroke(Color(0, 0, 1, 1), {0.7f, 0.5f});  // the decal that is undone
    controller->SetTexture(std::move(restore));
    EXPECT_EQ(Paint().rgba, kept.rgba);
    EXPECT_NE(controller->targetTexture1->ReadPixels().rgba, kept.rgba);

    Stroke(Color(0, 1, 0, 1), {0.5f, 0.35f}, 20.0f);
    const Image after = Paint();
    const std::vector<TexelSurface> texels = MapTexels(*controller->mesh, kTextureSize);
    int blue = 0;
    for (std::size_t i = 0; i < texels.size(); ++i) {
        const Rgba p = At(after, int(i));
        if (texels[i].covered && p[3] > 0 && p[2] > 128) ++blue;
    }
    EXPECT_EQ(blue, 0) << "the undone stroke came back";
    EXPECT_GT(CountPainted(after), CountPainted(kept));
}

TEST_F(PaintingControllerTest, DestroyingTheWorkpieceReleasesBothTextures) {
    const std::shared_ptr<RenderTexture> paint = controller->mainTexture;
    const std::shared_ptr<RenderTexture> scratch = controller->targetTexture1;
    engine->Destroy(controller->gameObject());
    engine->Step(1.0f / 60.0f);
    EXPECT_FALSE(paint->IsCreated());
    EXPECT_FALSE(scratch->IsCreated());
}

}  // namespace
}  // namespace turnery::testing
