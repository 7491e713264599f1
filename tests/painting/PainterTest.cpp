// The painter's pointer, the touch switch, its configuration errors, and the soft round brush.
#include <gtest/gtest.h>

#include "PaintingFixture.h"
#include "painting/BrushTexture.h"
#include "platform/TouchUtility.h"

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
