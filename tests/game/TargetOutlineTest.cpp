// The target's outline: the pattern's side and its mirror closed into one ring, the ribbon
// along it, as wide as asked at straight sides and at corners, and the feedback that says
// where the carved piece stands against each stretch of it.
#include <gtest/gtest.h>

#include <vector>

#include "game/TargetOutline.h"
#include "platform/render/Mesh.h"

namespace turnery {
namespace {

TEST(TargetOutline, ThePatternAndItsMirrorCloseIntoOneRing) {
    struct Case {
        const char* what;
        std::vector<Vector2> points;
        std::vector<Vector2> closed;
    };
    const Case cases[] = {
        {"a shape with two shoulders",
         {{-3, 2}, {0, 1}, {3, 2}},
         {{-3, 2}, {0, 1}, {3, 2}, {3, -2}, {0, -1}, {-3, -2}}},
        {"an end on the axis meets its mirror once",
         {{-3, 2}, {3, 0}},
         {{-3, 2}, {3, 0}, {-3, -2}}},
        {"too few points", {{0, 1}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TargetOutline::ClosedOutline(c.points), c.closed);
    }
}

TEST(TargetOutline, TheRibbonStraddlesTheRingAtItsWidthAndMitresItsCorners) {
    // A 4 × 2 rectangle, counter-clockwise, ribbon 2 wide: each corner gets one point a
    // diagonal out and one a diagonal in, the miter √2 from the corner.
    const std::vector<Vector2> ring{{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    Mesh mesh;
    TargetOutline::FillRibbon(mesh, ring, 2.0f);
    ASSERT_EQ(mesh.VertexCount(), 8u);
    EXPECT_EQ(mesh.TriangleCount(), 8u);
    const Vector2 outward[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (std::size_t i = 0; i < ring.size(); ++i) {
        SCOPED_TRACE(i);
        const Vector3 a = mesh.Positions()[2 * i];
        const Vector3 b = mesh.Positions()[2 * i + 1];
        // One on each side of the corner, each a miter away, along the diagonal.
        EXPECT_NEAR(glm::distance(Vector2(a), ring[i]), 1.41421f, 1e-4f);
        EXPECT_NEAR(glm::distance(Vector2(b), ring[i]), 1.41421f, 1e-4f);
        EXPECT_NEAR(glm::distance(Vector2(a) + Vector2(b), 2.0f * ring[i]), 0.0f, 1e-4f);
        const float side = glm::dot(Vector2(a) - ring[i], outward[i]);
        EXPECT_NEAR(std::abs(side), 2.0f, 1e-4f);
        EXPECT_EQ(mesh.UV(0)[2 * i].x, 1.0f);
        EXPECT_EQ(mesh.UV(0)[2 * i + 1].x, -1.0f);
    }
    // Refilled in place with nothing: empty, not stale.
    TargetOutline::FillRibbon(mesh, {}, 2.0f);
    EXPECT_EQ(mesh.VertexCount(), 0u);
    EXPECT_EQ(mesh.TriangleCount(), 0u);
}

TEST(TargetOutline, EachStretchOfTheLineSaysWhereThePieceStandsAgainstIt) {
    using Standing = TargetOutline::Standing;
    // A flat target at 10 from -10 to 10; the piece stands 2 above it on the left, on it
    // (0.3 off, within the tolerance) in the middle, 2 below it further right, and ends at 6.
    const std::vector<Vector2> target{{-10, 10}, {10, 10}};
    const std::vector<Vector2> carved{{-10, 12}, {-4, 12}, {-4, 10.3f}, {2, 10.3f},
                                      {2, 8},    {6, 8}};
    struct Case {
        float x;
        Standing standing;
    };
    const Case cases[] = {{-8.0f, Standing::Above}, {-4.5f, Standing::Above},
                          {-3.5f, Standing::On},    {1.5f, Standing::On},
                          {2.5f, Standing::Below},  {5.5f, Standing::Below},
                          {8.0f, Standing::Below},  {10.0f, Standing::Below}};
    const auto feedback = TargetOutline::Feedback(target, carved);
    ASSERT_EQ(feedback.size(), 41u) << "every half unit along the target";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        bool found = false;
        for (const auto& [p, standing] : feedback) {
            if (p.x != c.x) continue;
            found = true;
            EXPECT_FLOAT_EQ(p.y, 10.0f);
            EXPECT_EQ(standing, c.standing);
        }
        EXPECT_TRUE(found);
    }
    // The state rides in the ribbon's second UV coordinate: 0 above, 1 on, -1 below.
    Mesh mesh;
    TargetOutline::FillRibbon(mesh, {{0, 0}, {4, 0}, {4, 2}}, 1.0f, {1.0f, -1.0f, 0.0f});
    ASSERT_EQ(mesh.UV(0).size(), 6u);
    EXPECT_EQ(mesh.UV(0)[0].y, 1.0f);
    EXPECT_EQ(mesh.UV(0)[3].y, -1.0f);
    EXPECT_EQ(mesh.UV(0)[5].y, 0.0f);
}

}  // namespace
}  // namespace turnery
