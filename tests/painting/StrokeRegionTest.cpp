// A stroke draws and copies only the texels it can change (those under the brush, the edge
// strips and the caps); the paint must come out exactly as when every stroke redraws and
// copies the whole texture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PaintingFixture.h"

namespace turnery::testing {
namespace {

struct Dab {
    Vector3 rotation;  ///< Euler degrees of the workpiece
    Vector2 pointer;   ///< fractions of the screen
    Color color;
};

class StrokeRegionTest : public PaintingTest {
  protected:
    /// Blank paint, then every dab in turn; the paint afterwards.
    Image PaintAll(const std::vector<Dab>& dabs, bool whole) {
        controller->wholeTextureStrokes = whole;
        controller->ResetState();
        for (const Dab& dab : dabs) {
            Workpiece().SetLocalEulerAngles(dab.rotation);
            painter->color = dab.color;
            painter->PaintAt({dab.pointer.x * 256.0f, dab.pointer.y * 256.0f});
        }
        return Paint();
    }
};

TEST_F(StrokeRegionTest, StrokesOverPartsOfTheTextureEqualWholeTextureStrokes) {
    Start();
    painter->brushSize = 40.0f;
    painter->brushTexture = GradientBrush();
    const Color red(1.0f, 0.2f, 0.1f, 0.8f);
    const Color blue(0.1f, 0.3f, 1.0f, 0.6f);
    // Over the band, across the seam as the piece spins, on a cap seen from the side, off the
    // piece, and half off the screen.
    std::vector<Dab> dabs;
    for (int i = 0; i < 12; ++i) {
        dabs.push_back({{i * 33.0f, 0.0f, 0.0f}, {0.3f + i * 0.04f, 0.5f}, i % 2 ? red : blue});
    }
    dabs.push_back({{40.0f, 50.0f, 0.0f}, {0.8f, 0.5f}, red});
    dabs.push_back({{200.0f, -50.0f, 0.0f}, {0.2f, 0.52f}, blue});
    dabs.push_back({{0.0f, 0.0f, 0.0f}, {0.5f, 0.95f}, red});
    dabs.push_back({{90.0f, 0.0f, 0.0f}, {0.02f, 0.45f}, blue});
    dabs.push_back({{91.0f, 0.0f, 0.0f}, {0.5f, 0.5f}, red});  // on the last dab's paint

    const Image parts = PaintAll(dabs, false);
    const Image whole = PaintAll(dabs, true);
    ASSERT_EQ(parts.rgba.size(), whole.rgba.size());
    int painted = 0;
    int differing = 0;
    for (int i = 0; i < kTextureSize * kTextureSize; ++i) {
        if (At(whole, i)[3] != 0) ++painted;
        if (At(parts, i) != At(whole, i)) ++differing;
    }
    EXPECT_GT(painted, 2000) << "the dabs must paint for the comparison to mean anything";
    EXPECT_EQ(differing, 0) << "texels that differ from whole-texture strokes";
}

}  // namespace
}  // namespace turnery::testing

namespace turnery::testing {
namespace {

// The work of one stroke on blank paint: texels copied into the paint against texels whose
// paint changed, and draws of the whole mesh (the depth map's included).
struct WorkCase {
    const char* name;
    Vector3 rotation;     ///< Euler degrees of the workpiece
    Vector3 objectPoint;  ///< where on the piece the brush is centred
    int maxMeshDraws;
};

void PrintTo(const WorkCase& c, std::ostream* os) { *os << c.name; }

class StrokeWorkTest : public PaintingTest, public ::testing::WithParamInterface<WorkCase> {};

TEST_P(StrokeWorkTest, AStrokeCopiesLittleMoreThanItChangesInFewDraws) {
    const WorkCase& c = GetParam();
    Start();
    painter->brushSize = 40.0f;
    Workpiece().SetLocalEulerAngles(c.rotation);
    const Vector3 screen = ScreenOf(c.objectPoint);
    controller->ResetState();
    const Image before = Paint();
    painter->PaintAt({screen.x, screen.y});
    const Image after = Paint();
    long long changed = 0;
    for (int i = 0; i < kTextureSize * kTextureSize; ++i) {
        if (At(before, i) != At(after, i)) ++changed;
    }
    ASSERT_GT(changed, 300) << "the stroke must paint for the figures to mean anything";
    const double ratio = double(controller->LastStroke().texelsCopied) / double(changed);
    EXPECT_LE(ratio, 4.0) << controller->LastStroke().texelsCopied << " texels copied for "
                          << changed << " changed";
    EXPECT_LE(painter->LastStrokeMeshDraws(), c.maxMeshDraws);
}

// Unturned, angle π (v = 0.4) faces the camera; turned half round, the seam (v = 0 / 0.8).
INSTANTIATE_TEST_SUITE_P(
    Spots, StrokeWorkTest,
    ::testing::Values(
        // The depth map and the mesh, nothing else: no edge is near.
        WorkCase{"MiddleOfTheFront", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -10.0f}, 2},
        // And one draw for the band's end strip and the cap's rim together.
        WorkCase{"OverTheLeftEnd", {0.0f, 0.0f, 0.0f}, {-14.5f, 0.0f, -10.0f}, 3},
        WorkCase{"OverTheRightEndTurned", {0.0f, 25.0f, 0.0f}, {14.5f, 0.0f, -10.0f}, 3},
        // And one draw for the strips on both sides of the seam.
        WorkCase{"AcrossTheSeam", {180.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace turnery::testing
