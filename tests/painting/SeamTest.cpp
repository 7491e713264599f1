// No seams: the workpiece reads its paint with bilinear filtering, so a lookup at the edge of a
// texture region also reads the texels just outside it. Painted all over, the piece must show
// full paint right up to the seam at v = 0 / 0.8, both ends of the band and the caps' rims.
#include <gtest/gtest.h>

#include <string>

#include "PaintingFixture.h"

namespace turnery::testing {
namespace {

struct EdgeCase {
    const char* name;
    /// Rotation of the workpiece, Euler degrees, that turns the edge towards the camera.
    Vector3 rotation;
    /// Points on the edge, as texture coordinates, taken by the workpiece's lookups.
    std::vector<Vector2> (*points)(float uMin, float uMax);
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

constexpr float kTexel = 1.0f / 256.0f;

std::vector<Vector2> SeamPoints(float, float) {
    std::vector<Vector2> points;
    for (float u = 0.3f; u <= 0.7f; u += 0.02f) {
        for (float v : {0.0f, 0.25f * kTexel, 0.5f * kTexel, 0.8f - 0.5f * kTexel,
                        0.8f - 0.25f * kTexel, 0.8f}) {
            points.push_back({u, v});
        }
    }
    return points;
}

std::vector<Vector2> BandEndPoints(float uMin, float uMax) {
    std::vector<Vector2> points;
    // Up to 45° either side of the front: unturned, v = 0.4 (half way round) faces the camera.
    for (float v = 0.3f; v <= 0.5f; v += 0.01f) {
        for (float u : {uMin, uMin + 0.5f * kTexel, uMax - 0.5f * kTexel, uMax}) {
            points.push_back({u, v});
        }
    }
    return points;
}

template <int kCap>
std::vector<Vector2> RimPoints(float, float) {
    std::vector<Vector2> points;
    const Vector2 centre(kCap == 0 ? 0.1f : 0.9f, 0.9f);
    for (int k = 0; k < 90; ++k) {
        const float a = float(k) / 90.0f * 6.2831853f;
        for (float r : {0.09f, 0.09f - 0.5f * kTexel}) {
            points.push_back(centre + r * Vector2(std::cos(a), std::sin(a)));
        }
    }
    return points;
}

class SeamTest : public PaintingTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(SeamTest, PaintReachesTheEdgeOfEveryRegion) {
    const EdgeCase& c = GetParam();
    Start({}, -60.0f);
    Workpiece().SetLocalEulerAngles(c.rotation);
    painter->brushSize = 2000.0f;  // all of the piece that faces the camera
    painter->color = Color(0.1f, 0.3f, 0.9f, 1.0f);
    painter->PaintAt({128.0f, 128.0f});

    float uMin = 1.0f;
    float uMax = 0.0f;
    for (const Vector2& uv : controller->mesh->UV(0)) {
        if (uv.y > 0.805f) continue;
        uMin = std::min(uMin, uv.x);
        uMax = std::max(uMax, uv.x);
    }
    const Image paint = Paint();
    int weak = 0;
    const std::vector<Vector2> points = c.points(uMin, uMax);
    for (const Vector2& uv : points) {
        const std::array<float, 4> p = SampleBilinear(paint, uv);
        if (p[3] < 250.0f && weak++ < 5) {
            ADD_FAILURE() << "paint alpha " << p[3] << " at (" << uv.x << ", " << uv.y << ")";
        }
    }
    EXPECT_EQ(weak, 0) << "of " << points.size() << " points on the edge";
}

INSTANTIATE_TEST_SUITE_P(Edges, SeamTest,
                         ::testing::Values(EdgeCase{"AcrossTheSeam", {180, 0, 0}, SeamPoints},
                                           EdgeCase{"EndsOfTheBand", {0, 0, 0}, BandEndPoints},
                                           EdgeCase{"StartCapRim", {0, -90, 0}, RimPoints<0>},
                                           EdgeCase{"EndCapRim", {0, 90, 0}, RimPoints<1>}),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace turnery::testing
