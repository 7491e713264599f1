// The painter's pointer, the touch switch, its configuration errors (missing references, a
// brush size that is no size), a screen without pixels, and the soft round brush.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "PaintingFixture.h"
#include "painting/BrushTexture.h"
#include "platform/core/Log.h"
#include "platform/core/TouchUtility.h"

namespace turnery::testing {
namespace {

class PainterTest : public PaintingTest {
  protected:
    void SetUp() override { Start({}, -30.0f); }
    // The touch switch is process-wide: put it back even when a check failed.
    void TearDown() override { TouchUtility::SetEnabled(true); }
};

TEST_F(PainterTest, PaintStrokesUnderTheFirstTouchAndDoesNothingWithoutOne) {
    painter->color = Color(0.9f, 0.2f, 0.1f, 1.0f);
    painter->Paint();  // no finger down
    const Image untouched = Paint();
    for (int i = 0; i < untouched.width * untouched.height; ++i) ASSERT_EQ(At(untouched, i)[3], 0);

    engine->GetInput().SetTouches(
        {{.fingerId = 3, .position = {90, 150}, .phase = TouchPhase::Moved},
         {.fingerId = 4, .position = {200, 60}, .phase = TouchPhase::Began}});
    painter->Paint();
    const Image byTouch = Paint();

    controller->ResetState();
    painter->PaintAt({90, 150});
    EXPECT_EQ(byTouch.rgba, Paint().rgba);
    int painted = 0;
    for (int i = 0; i < byTouch.width * byTouch.height; ++i) painted += At(byTouch, i)[3] > 0;
    EXPECT_GT(painted, 100);
}

TEST_F(PainterTest, PaintIgnoresTheFingerWhileTheTouchSwitchIsOffButPaintAtDoesNot) {
    engine->GetInput().SetTouches({{.fingerId = 0, .position = {90, 150}}});
    TouchUtility::SetEnabled(false);
    painter->Paint();
    const Image off = Paint();
    for (int i = 0; i < off.width * off.height; ++i) ASSERT_EQ(At(off, i)[3], 0) << i;
    painter->PaintAt({90, 150});  // an explicit point is no touch
    const Image at = Paint();

    controller->ResetState();
    TouchUtility::SetEnabled(true);
    painter->Paint();
    EXPECT_EQ(Paint().rgba, at.rgba);
    int painted = 0;
    for (int i = 0; i < at.width * at.height; ++i) painted += At(at, i)[3] > 0;
    EXPECT_GT(painted, 100);
}

TEST_F(PainterTest, MissingReferencesAreConfigurationErrorsNamingThePainter) {
    auto expectError = [&](const char* what) {
        try {
            painter->PaintAt({128, 128});
            ADD_FAILURE() << "no error without " << what;
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("'Painter'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
        }
    };
    const auto material = painter->uvSpaceMaterial;
    painter->uvSpaceMaterial = nullptr;
    expectError("uvSpaceMaterial");
    painter->uvSpaceMaterial = material;
    painter->subject = nullptr;
    expectError("subject");
}

struct BrushSizeCase {
    const char* name;
    float brushSize;
    bool valid;
};

// A brush size that is not a positive number would give NaN or inside-out squares to the
// stroke pass; it is a configuration error both when the painter is made and when it paints.
TEST_F(PainterTest, ABrushSizeThatIsNotAPositiveNumberIsAConfigurationError) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const BrushSizeCase cases[] = {
        {"zero", 0.0f, false},
        {"negative zero", -0.0f, false},
        {"negative", -50.0f, false},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), false},
        {"infinite", kInf, false},
        {"minus infinite", -kInf, false},
        {"smallest positive", std::numeric_limits<float>::denorm_min(), true},
        {"one pixel", 1.0f, true},
        {"huge", 1e30f, true},
    };
    painter->brushTexture = GradientBrush();  // a stroke that slips through changes the paint
    for (const BrushSizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // At creation: the engine stops the component and logs the error with its object.
        LogCapture log;
        GameObject& object = engine->CreateObject("Brush " + std::string(c.name));
        Painter& made = object.AddConfiguredComponent<Painter>([&](Painter& p) {
            p.uvSpaceMaterial = painter->uvSpaceMaterial;
            p.subject = controller;
            p.brushSize = c.brushSize;
        });
        EXPECT_EQ(made.HasFailed(), !c.valid);
        EXPECT_EQ(log.Contains(LogLevel::Error, "Painter on 'Brush " + std::string(c.name) +
                                                    "' needs a brushSize above 0"),
                  !c.valid);
        engine->Destroy(object);

        // Changed after creation: the next stroke throws and paints nothing.
        painter->brushSize = c.brushSize;
        if (c.valid) {
            EXPECT_NO_THROW(painter->PaintAt({128, 128}));
            continue;
        }
        const Image before = Paint();
        try {
            painter->PaintAt({128, 128});
            ADD_FAILURE() << "no error for a brushSize of " << c.brushSize;
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("Painter on 'Painter' needs a brushSize above 0"),
                      std::string::npos)
                << e.what();
        }
        EXPECT_EQ(Paint().rgba, before.rgba);
    }
    engine->Step(1.0f / 60.0f);
}

// A window that is minimised or not laid out yet reports no pixels. The brush square is a
// fraction of the screen, so such a screen has no square: nothing is painted and no
// infinite or NaN input reaches the stroke pass.
TEST_F(PainterTest, AScreenWithoutPixelsPaintsNothing) {
    const struct {
        int width;
        int height;
    } screens[] = {{0, 0}, {0, 256}, {256, 0}, {-1, 256}};
    painter->PaintAt({128, 128});
    const Image before = Paint();
    // What the stroke and depth passes were given by that stroke; nothing may change it.
    const Material& stroke = *painter->uvSpaceMaterial;
    const Material& depth = *painter->occlusionMaterial;
    const auto strokeVectors = stroke.Vectors();
    const auto strokeMatrices = stroke.Matrices();
    const auto depthVectors = depth.Vectors();
    const auto depthMatrices = depth.Matrices();
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        engine->GetInput().SetScreenSize(screen.width, screen.height);
        engine->GetInput().SetTouches({{.fingerId = 0, .position = {0, 0}}});
        painter->PaintAt({0, 0});
        painter->PaintAt({128, 128});
        painter->Paint();
        EXPECT_EQ(Paint().rgba, before.rgba);
        EXPECT_TRUE(stroke.Vectors() == strokeVectors);
        EXPECT_TRUE(stroke.Matrices() == strokeMatrices);
        EXPECT_TRUE(depth.Vectors() == depthVectors);
        EXPECT_TRUE(depth.Matrices() == depthMatrices);
        const Vector4 rect = Painter::BrushRect({0, 0}, 50.0f, screen.width, screen.height);
        for (int k = 0; k < 4; ++k) EXPECT_TRUE(std::isfinite(rect[k])) << k;
    }
}

TEST(BrushTexture, SoftRoundIsOpaqueInsideFadesOutwardsAndIsClearAtTheCorners) {
    const auto brush = BrushTexture::SoftRound(64, 0.5f);
    ASSERT_EQ(brush->Width(), 64);
    EXPECT_EQ(brush->wrap, TextureWrap::Clamp);
    auto alpha = [&](int x, int y) { return brush->Pixels()[(std::size_t(y) * 64 + x) * 4 + 3]; };
    EXPECT_EQ(alpha(32, 32), 255);
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(63, 63), 0);
    EXPECT_EQ(alpha(0, 32), 0) << "the rim is transparent";
    for (int x = 33; x < 63; ++x) EXPECT_LE(alpha(x, 32), alpha(x - 1, 32)) << x;
    EXPECT_GT(alpha(32 + 20, 32), 0);
    EXPECT_LT(alpha(32 + 20, 32), 255);
    for (std::size_t i = 0; i < brush->Pixels().size(); i += 4) {
        ASSERT_EQ(brush->Pixels()[i], 255);  // white: the brush colour shows as chosen
    }
    EXPECT_THROW(BrushTexture::SoftRound(1, 0.5f), std::invalid_argument);
    EXPECT_THROW(BrushTexture::SoftRound(64, 1.5f), std::invalid_argument);
}

}  // namespace
}  // namespace turnery::testing
