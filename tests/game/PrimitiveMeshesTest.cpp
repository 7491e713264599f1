// The figure's primitive meshes are closed solids about the origin whose triangles all face
// outwards (clockwise seen from outside, so back-face culling keeps the outer side) with unit
// normals pointing away from the centre.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "game/PrimitiveMeshes.h"

namespace turnery {
namespace {

TEST(PrimitiveMeshesTest, TrianglesAndNormalsFaceOutwardsAndTheSolidIsClosed) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        Vector3 extent;  // half-size along each axis
    };
    const Case cases[] = {
        {"box", PrimitiveMeshes::Box({4.0f, 6.0f, 2.0f}), {2.0f, 3.0f, 1.0f}},
        {"cylinder", PrimitiveMeshes::Cylinder(1.5f, 8.0f, 12), {1.5f, 4.0f, 1.5f}},
        {"sphere", PrimitiveMeshes::Sphere(2.5f, 10, 14), {2.5f, 2.5f, 2.5f}},
        {"turned, with a chamfered shoulder",
         PrimitiveMeshes::Turned(
             {{0.0f, 2.0f}, {1.0f, 2.0f}, {1.5f, 1.0f}, {1.5f, -2.0f}, {0.0f, -2.0f}}, 16),
         {1.5f, 2.0f, 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& mesh = *c.mesh;
        ASSERT_GT(mesh.TriangleCount(), 0u);
        ASSERT_EQ(mesh.Normals().size(), mesh.VertexCount());
        ASSERT_EQ(mesh.UV(0).size(), mesh.VertexCount());
        Vector3 low(1e9f), high(-1e9f);
        for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
            const Vector3 p = mesh.Positions()[i];
            const Vector3 n = mesh.Normals()[i];
            low = glm::min(low, p);
            high = glm::max(high, p);
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
            EXPECT_GE(glm::dot(n, p), 0.0f) << "normal " << i << " points inwards";
        }
        for (int axis = 0; axis < 3; ++axis) {
            // Round shapes are polygons: a little inside their radius between corners.
            EXPECT_NEAR(high[axis], c.extent[axis], 0.04f * c.extent[axis]);
            EXPECT_NEAR(low[axis], -c.extent[axis], 0.04f * c.extent[axis]);
        }
        // Each triangle's cross product (towards a viewer who sees it clockwise) points away
        // from the centre, and its area sums into a closed surface: every edge, by position,
        // is used once in each direction.
        std::map<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>, int>
            edges;
        auto key = [](const Vector3& v) { return std::tuple{v.x, v.y, v.z}; };
        const auto& idx = mesh.Indices();
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            const Vector3 a = mesh.Positions()[idx[t]];
            const Vector3 b = mesh.Positions()[idx[t + 1]];
            const Vector3 d = mesh.Positions()[idx[t + 2]];
            const Vector3 centroid = (a + b + d) / 3.0f;
            EXPECT_GT(glm::dot(glm::cross(b - a, d - a), centroid), 0.0f) << "triangle " << t / 3;
            for (auto [from, to] : {std::pair{a, b}, std::pair{b, d}, std::pair{d, a}}) {
                ++edges[{key(from), key(to)}];
                --edges[{key(to), key(from)}];
            }
        }
        int open = 0;
        for (const auto& [edge, count] : edges) open += count != 0;
        EXPECT_EQ(open, 0);
    }
}

}  // namespace
}  // namespace turnery
