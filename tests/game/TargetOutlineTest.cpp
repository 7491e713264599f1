// The target's outline: the pattern's side and its mirror closed into one ring, and the ribbon
// along it, as wide as asked at straight sides and at corners.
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

}  // namespace
}  // namespace turnery
