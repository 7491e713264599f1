// The lathe scene drawn on the headless screen: the workpiece shows where the camera should
// see it, spins, and a cut makes its silhouette narrower where the material went.
#include <gtest/gtest.h>

#include "LatheSceneFixture.h"
#include "carving/MathExtension.h"
#include "carving/TurningController.h"
#include "game/LatheScene.h"
#include "platform/render/Light.h"

namespace turnery::testing {
namespace {

class LatheSceneTest : public LatheSceneFixture {
  protected:
    bool IsBackground(const Image& image, const Vector3& world) const {
        const Vector3 s = parts.camera->WorldToScreenPoint(world);
        return Near(image.Pixel(int(s.x), int(s.y)), background, 3);
    }
};

TEST_F(LatheSceneTest, WorkpieceFillsItsSpanAndLeavesTheRestToTheBackground) {
    const Image image = Frame();
    // On the side facing the camera (z = −30), the whole length −45 … 45 shows wood.
    for (float x : {-43.5f, -21.0f, 0.0f, 21.0f, 43.5f}) {
        EXPECT_FALSE(IsBackground(image, {x, 0.0f, -30.0f})) << "x " << x;
        EXPECT_FALSE(IsBackground(image, {x, 27.0f, -12.0f})) << "x " << x;
    }
    // Beyond the ends and above and below the radius there is none.
    EXPECT_TRUE(IsBackground(image, {51.0f, 0.0f, -30.0f}));
    EXPECT_TRUE(IsBackground(image, {-51.0f, 0.0f, -30.0f}));
    EXPECT_TRUE(IsBackground(image, {0.0f, 36.0f, 0.0f}));
    EXPECT_TRUE(IsBackground(image, {0.0f, -36.0f, 0.0f}));
    // The piece sits in the upper part of the portrait screen, whole, with room below it.
    const Vector3 top = parts.camera->WorldToScreenPoint({0, 30, -30});
    const Vector3 bottom = parts.camera->WorldToScreenPoint({0, -30, -30});
    EXPECT_LT(top.y, kHeight);
    EXPECT_GT(bottom.y, kHeight * 0.35f);
    const Vector3 end = parts.camera->WorldToScreenPoint({45, 0, -30});
    EXPECT_LT(end.x, kWidth * 0.95f);
    EXPECT_GT(end.x, kWidth * 0.8f);
}

TEST_F(LatheSceneTest, WorkpieceIsLitWoodAndSpinsAboutTheLatheAxis) {
    const Image image = Frame();
    const Vector3 s = parts.camera->WorldToScreenPoint({0, 9, -28.5f});
    const Rgba wood = image.Pixel(int(s.x), int(s.y));
    EXPECT_GT(wood[0], wood[1]);  // warm: red over green over blue
    EXPECT_GT(wood[1], wood[2]);
    EXPECT_GT(wood[0], 120);

    const Vector3 right = parts.workpiece->transform().Right();
    EXPECT_NEAR(right.x, 1.0f, 1e-5f);
    // 1200°/s for 1/60 s: 20° about x after one frame.
    const Vector3 up = parts.workpiece->transform().Up();
    EXPECT_NEAR(glm::degrees(std::atan2(up.z, up.y)), 20.0f, 0.01f);
}

TEST_F(LatheSceneTest, ACutNarrowsTheSilhouetteWhereTheMaterialWent) {
    Image image = Frame();
    ASSERT_FALSE(IsBackground(image, {0.0f, 21.0f, 0.0f}));
    LatheScene::Readings readings = LatheScene::Read(engine);
    EXPECT_EQ(readings.cuts, 0);
    EXPECT_EQ(readings.vertices, 4);

    // A notch from x −6 to 6 down to radius 12 (the profile lies below the axis).
    const float r = MathExtension::CliperLibRatio;
    IntPolygon notch = {{ClipperLib::cInt(-6 * r), ClipperLib::cInt(-12 * r)},
                        {ClipperLib::cInt(-6 * r), ClipperLib::cInt(-36 * r)},
                        {ClipperLib::cInt(6 * r), ClipperLib::cInt(-36 * r)},
                        {ClipperLib::cInt(6 * r), ClipperLib::cInt(-12 * r)}};
    parts.controller->Clip(notch);
    image = Frame();
    readings = LatheScene::Read(engine);
    EXPECT_EQ(readings.cuts, 1);
    EXPECT_EQ(readings.vertices, 8);
    // Above and below the axis at x = 0 only radius 12 is left; beside the notch, radius 30.
    EXPECT_TRUE(IsBackground(image, {0.0f, 21.0f, 0.0f}));
    EXPECT_TRUE(IsBackground(image, {0.0f, -21.0f, 0.0f}));
    EXPECT_FALSE(IsBackground(image, {0.0f, 9.0f, -10.5f}));
    EXPECT_FALSE(IsBackground(image, {18.0f, 21.0f, 0.0f}));
    EXPECT_FALSE(IsBackground(image, {-18.0f, 21.0f, 0.0f}));
}

}  // namespace
}  // namespace turnery::testing
