// Hidden surfaces: a stroke paints only what the camera sees. Two squares face the camera, a
// small one in front of a wide one, each with its own texture region; the front one hides
// the middle of the one behind.
#include <gtest/gtest.h>

#include "PaintingFixture.h"

namespace turnery::testing {
namespace {

constexpr float kBackZ = 5.0f;
constexpr float kCameraZ = -60.0f;

/// A square at depth z facing −z, spanning x0 … x1 and y −5 … 5, mapped onto the texture
/// rectangle (u0, v0) … (u1, v1).
void AddSquare(std::vector<Vector3>& p, std::vector<Vector3>& n, std::vector<Vector2>& uv,
               std::vector<std::uint32_t>& idx, float z, float x0, float x1, Vector2 uv0,
               Vector2 uv1) {
    const auto base = std::uint32_t(p.size());
    p.insert(p.end(), {{x0, -5, z}, {x0, 5, z}, {x1, 5, z}, {x1, -5, z}});
    n.insert(n.end(), 4, Vector3(0, 0, -1));
    uv.insert(uv.end(), {{uv0.x, uv0.y}, {uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}});
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + k);
}

std::shared_ptr<Mesh> TwoSquares() {
    std::vector<Vector3> p, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> idx;
    AddSquare(p, n, uv, idx, 0.0f, -5.0f, 5.0f, {0.1f, 0.1f}, {0.4f, 0.4f});
    AddSquare(p, n, uv, idx, kBackZ, -10.0f, 10.0f, {0.45f, 0.1f}, {0.75f, 0.4f});
    auto mesh = std::make_shared<Mesh>();
    mesh->SetPositions(p);
    mesh->SetNormals(n);
    mesh->SetUV(0, uv);
    mesh->SetIndices(idx);
    return mesh;
}

class OcclusionTest : public PaintingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OcclusionTest, OnlyWhatIsNotBehindANearerSurfaceIsPainted) {
    const bool withDepthMap = GetParam();
    Start({}, kCameraZ, false);
    UseMesh(TwoSquares());
    if (!withDepthMap) painter->occlusionMaterial = nullptr;
    painter->brushSize = 2000.0f;
    painter->PaintAt({128.0f, 128.0f});

    const Image paint = Paint();
    const std::vector<TexelSurface> texels = MapTexels(*controller->mesh, kTextureSize);
    int front = 0, frontPainted = 0, hidden = 0, hiddenPainted = 0, open = 0, openPainted = 0;
    for (std::size_t i = 0; i < texels.size(); ++i) {
        const TexelSurface& s = texels[i];
        if (!s.covered) continue;
        const bool painted = At(paint, int(i))[3] > 0;
        if (s.position.z < 1.0f) {
            ++front;
            frontPainted += painted;
            continue;
        }
        // Where the ray from the camera to this point crosses the front square's plane.
        const float scale = -kCameraZ / (kBackZ - kCameraZ);
        const float x = s.position.x * scale;
        const float y = s.position.y * scale;
        if (std::abs(x) < 4.8f && std::abs(y) < 4.8f) {
            ++hidden;
            hiddenPainted += painted;
        } else if (std::abs(x) > 5.2f) {
            ++open;
            openPainted += painted;
        }
    }
    ASSERT_GT(front, 1000);
    ASSERT_GT(hidden, 1000);
    ASSERT_GT(open, 300);
    EXPECT_EQ(frontPainted, front);
    EXPECT_EQ(openPainted, open);
    if (withDepthMap) {
        EXPECT_EQ(hiddenPainted, 0);
    } else {
        // Without the depth map only the facing test applies, and the hidden part is painted:
        // the case above does test the depth map.
        EXPECT_EQ(hiddenPainted, hidden);
    }
}

INSTANTIATE_TEST_SUITE_P(DepthMap, OcclusionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithDepthMap" : "FacingOnly";
                         });

}  // namespace
}  // namespace turnery::testing
