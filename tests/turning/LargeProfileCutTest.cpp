// Long and large cuts through ProfileClipper, without an engine: finely scalloped profiles of
// 1,000 and 2,500 vertices, and runs of thousands of consecutive play-like sweeps on the play
// scene's blank. After every cut the kept ring is canonical, on the axis and straddling the
// centre, and no wood is made or lost beyond what the chisel swept. The lathe mesh of the
// carved profiles is compared, bit for bit, with one written out plainly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "carving/ProfileClipper.h"
#include "carving/SinCosTable.h"
#include "carving/TurningController.h"
#include "support/WorkpieceSupport.h"
#include "turning/PlaySweeps.h"

namespace turnery {
namespace {

using test::MakeWorkpiece;

using test::ConvexHull;
using test::Rect;
using test::WavyProfile;

/// The area swept by a convex outline of 6 to 16 points, 0.5 to 2 units across, tilted at
/// random, moved from `begin` by up to `travel` units in a random direction.
IntPolygon SweptOutline(std::mt19937& rng, Vector2 begin, float travel) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const int count = std::uniform_int_distribution<int>(6, 16)(rng);
    const float rx = 0.25f + 0.75f * unit(rng), ry = 0.25f + 0.75f * unit(rng);
    const float tilt = 6.2831855f * unit(rng);
    const float heading = 6.2831855f * unit(rng), distance = travel * unit(rng);
    const Vector2 end = begin + distance * Vector2(std::cos(heading), std::sin(heading));
    std::vector<IntPoint> points;
    for (int i = 0; i < count; ++i) {
        const float a = 6.2831855f * unit(rng);
        const Vector2 local(rx * std::cos(a), ry * std::sin(a));
        const Vector2 p(local.x * std::cos(tilt) - local.y * std::sin(tilt),
                        local.x * std::sin(tilt) + local.y * std::cos(tilt));
        for (Vector2 at : {begin + p, end + p}) points.push_back(MathExtension::ToVector2i(at));
    }
    return ConvexHull(std::move(points));
}

/// The lathe mesh of an outline written out plainly, one vertex at a time, from its layout:
/// rings with the perpendicular of the chord between the outline's points a unit before and
/// after each point along it (or the sharp corner or end met first), or at a sharp corner (a
/// turn whose cosine is below 0.75) two rings with the perpendiculars of the segments on
/// either side, normals through MathExtension::Normalize, then the two caps.
struct PlainMesh {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uv0, uv1;
    std::vector<std::uint32_t> indices;
};

PlainMesh PlainLatheMesh(const TurningController& wp) {
    PlainMesh mesh;
    const auto& e = wp.Edge();
    const std::size_t n = e.Count(), s = static_cast<std::size_t>(wp.CircumferenceSegmentCount());
    if (n < 2) return mesh;
    const Vector3 local = wp.transform().LocalPosition();
    struct Ring {
        Vector2 normal;
        std::size_t point;
        bool skip;
    };
    // The outline's length up to each point, and its sharp corners.
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i) {
        along[i] = along[i - 1] + MathExtension::NormalizeOutLength(e[i] - e[i - 1]);
    }
    std::vector<bool> sharp(n, false);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const Vector2 a = e[i] - e[i - 1], b = e[i + 1] - e[i];
        const float la = along[i] - along[i - 1], lb = along[i + 1] - along[i];
        sharp[i] = glm::dot(a, b) < 0.75f * la * lb && la + lb > 0.5f;
    }
    // The point at length t along the outline, searched in segments first … last − 1.
    auto pointAt = [&](float t, std::size_t first, std::size_t last) {
        if (t <= along[first]) return e[first];
        if (t >= along[last]) return e[last];
        for (std::size_t j = first; j < last; ++j) {
            if (t < along[j + 1]) {
                return e[j] + (e[j + 1] - e[j]) * ((t - along[j]) / (along[j + 1] - along[j]));
            }
        }
        return e[last];
    };
    std::vector<Ring> rings{{MathExtension::CrossWithNormalization(e[1] - e[0]), 0, false}};
    for (std::size_t i = 1; i + 1 < n; ++i) {
        if (sharp[i]) {
            rings.push_back({MathExtension::Cross(e[i] - e[i - 1]), i, false});
            rings.push_back({MathExtension::Cross(e[i + 1] - e[i]), i, true});
            continue;
        }
        std::size_t first = i - 1, last = i + 1;
        while (first > 0 && !sharp[first]) --first;
        while (last + 1 < n && !sharp[last]) ++last;
        const Vector2 before = pointAt(along[i] - 1.0f, first, i);
        const Vector2 after = pointAt(along[i] + 1.0f, i, last);
        rings.push_back({MathExtension::Cross(after - before), i, false});
    }
    rings.push_back({MathExtension::CrossWithNormalization(e[n - 1] - e[n - 2]), n - 1, false});
    for (std::size_t k = 0; k < rings.size(); ++k) {
        const Vector2 p = e[rings[k].point];
        const float r = p.y - local.y;
        for (std::size_t j = 0; j <= s; ++j) {
            const float sn = SinCosTable::GetSinValue(static_cast<int>(j));
            const float cs = SinCosTable::GetCosValue(static_cast<int>(j));
            const Vector2 bn = rings[k].normal;
            mesh.positions.emplace_back(p.x - local.x, r * sn, r * cs);
            mesh.normals.push_back(MathExtension::Normalize(Vector3(bn.x, bn.y * sn, bn.y * cs)));
            mesh.uv0.emplace_back(0.1f + 0.8f * (p.x - e[0].x) / wp.Width(),
                                  0.8f * static_cast<float>(j) / static_cast<float>(s));
            mesh.uv1.emplace_back(0.0f, r / wp.Height());
            const auto v = static_cast<std::uint32_t>(k * (s + 1) + j);
            const auto q = v - static_cast<std::uint32_t>(s + 1);
            if (k > 0 && !rings[k].skip && j < s) {
                mesh.indices.insert(mesh.indices.end(), {v, v + 1, q, q, v + 1, q + 1});
            }
        }
    }
    for (int side = 0; side < 2; ++side) {
        const auto centre = static_cast<std::uint32_t>(mesh.positions.size());
        const std::size_t ring = side == 0 ? 0 : (rings.size() - 1) * (s + 1);
        const float x = side == 0 ? -1.0f : 1.0f, uc = side == 0 ? 0.1f : 0.9f;
        mesh.positions.emplace_back((side == 0 ? e[0].x : e[n - 1].x) - local.x, 0.0f, 0.0f);
        mesh.normals.emplace_back(x, 0.0f, 0.0f);
        mesh.uv0.emplace_back(uc, 0.9f);
        mesh.uv1.emplace_back(0.0f, 0.0f);
        for (std::size_t j = 0; j <= s; ++j) {
            mesh.positions.push_back(mesh.positions[ring + j]);
            mesh.normals.emplace_back(x, 0.0f, 0.0f);
            mesh.uv0.emplace_back(uc + 0.09f * SinCosTable::GetCosValue(static_cast<int>(j)),
                                  0.9f + 0.09f * SinCosTable::GetSinValue(static_cast<int>(j)));
            mesh.uv1.emplace_back(0.0f, 0.0f);
            const auto rim = centre + 1 + static_cast<std::uint32_t>(j);
            if (j < s) {
                mesh.indices.insert(
                    mesh.indices.end(),
                    side == 0 ? std::initializer_list<std::uint32_t>{centre, rim, rim + 1}
                              : std::initializer_list<std::uint32_t>{centre, rim + 1, rim});
            }
        }
    }
    return mesh;
}

template <typename T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

/// Empty when the workpiece's lathe mesh is, bit for bit, the plainly written one.
std::string CheckMesh(const TurningController& wp) {
    const Mesh& mesh = *wp.gameObject().GetComponent<TurningMeshBuilder>()->GetMesh();
    const PlainMesh plain = PlainLatheMesh(wp);
    if (!SameBits(mesh.Positions(), plain.positions)) return "mesh positions differ";
    if (!SameBits(mesh.Normals(), plain.normals)) return "mesh normals differ";
    if (!SameBits(mesh.UV(0), plain.uv0)) return "mesh paint UVs differ";
    if (!SameBits(mesh.UV(1), plain.uv1)) return "mesh radius UVs differ";
    if (!SameBits(mesh.Indices(), plain.indices)) return "mesh triangles differ";
    return {};
}

/// Empty when a cut of `before` by `area` into `cut` is sound, otherwise what is wrong.
std::string CheckCut(const IntPolygon& before, const IntPolygon& area,
                     const ProfileClipper::Result& cut, const ProfileClipper::Lathe& lathe) {
    if (cut.kept) {
        const IntPolygon& g = *cut.kept;
        if (g.size() < 3) return "kept ring of fewer than three vertices";
        for (const IntPoint& p : g) {
            if (p.Y > g[0].Y || (p.Y == g[0].Y && p.X < g[0].X)) return "kept ring not canonical";
        }
        if (!(ClipperLib::Area(g) > 0.0)) return "kept ring not counter-clockwise";
        if (!ProfileClipper::Straddles(g, lathe)) return "kept ring not held by the lathe";
    }
    double after = cut.kept ? ClipperLib::Area(*cut.kept) : 0.0;
    for (const IntPolygon& ring : cut.cutOff) {
        if (!(ClipperLib::Area(ring) > 0.0)) return "cut-off ring not counter-clockwise";
        if (ProfileClipper::Straddles(ring, lathe)) return "a ring the lathe holds was cut off";
        after += ClipperLib::Area(ring);
    }
    // The library rounds intersections to whole units: a few square units per crossing.
    const double previous = ClipperLib::Area(before), tolerance = 0.01 * 4096.0 * 4096.0;
    if (after > previous + tolerance) return "the cut made wood";
    if (previous - after > ClipperLib::Area(area) + tolerance) return "the cut lost wood";
    return {};
}

struct WavyCase {
    int vertices;
    int cuts;
    bool sequence;  // each cut on the previous one's result, else always on the fresh profile
};

/// Names each case by its size and mode in test listings.
void PrintTo(const WavyCase& c, std::ostream* os) {
    *os << c.vertices << " vertices, " << c.cuts
        << (c.sequence ? " cuts in sequence" : " fresh cuts");
}

class CutOnWavyProfile : public ::testing::TestWithParam<WavyCase> {};

TEST_P(CutOnWavyProfile, KeepsACanonicalRingAndTheWood) {
    const WavyCase c = GetParam();
    const IntPolygon fresh = WavyProfile(c.vertices);
    const ProfileClipper::Lathe lathe{};
    ProfileClipper clipper;
    IntPolygon profile = fresh;
    std::mt19937 rng(4242u + static_cast<unsigned>(c.vertices));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < c.cuts; ++i) {
        if (!c.sequence) profile = fresh;
        // Mostly bites from below into the scallops, some from the ends, some that reach deep.
        const float x = -16.0f + 32.0f * unit(rng);
        const float depth = unit(rng) < 0.1f ? 3.0f * unit(rng) : 0.4f * unit(rng);
        const float surface = std::max(test::ProfileRadius(profile, x), 1.0f);
        const IntPolygon area = SweptOutline(rng, Vector2(x, -surface - 0.6f + depth), 1.5f);
        ProfileClipper::Result* cut = clipper.Cut(profile, area, lathe);
        ASSERT_NE(cut, nullptr) << "cut " << i << ": " << clipper.Failure();
        const std::string fault = CheckCut(profile, area, *cut, lathe);
        ASSERT_TRUE(fault.empty()) << "cut " << i << ": " << fault;
        profile = cut->kept ? std::move(*cut->kept) : fresh;
    }
    // The lathe mesh of what the cuts left.
    Engine engine;
    TurningController& wp =
        MakeWorkpiece(engine, {.width = 30, .height = 10, .polygon = profile, .meshBuilder = true});
    EXPECT_EQ(CheckMesh(wp), "");
}

INSTANTIATE_TEST_SUITE_P(Sizes, CutOnWavyProfile,
                         ::testing::Values(WavyCase{1000, 100, false}, WavyCase{2500, 30, false},
                                           WavyCase{1000, 100, true}));

TEST(PlaySweepCuts, ThousandsOfConsecutiveSweepsKeepACanonicalRingAndTheWood) {
    const ProfileClipper::Lathe lathe{};
    const auto half = static_cast<std::int64_t>(test::kBlankWidth / 2 * 4096);
    const IntPolygon blank = Rect(-half, -static_cast<std::int64_t>(test::kBlankRadius * 4096), half, 0);
    IntPolygon profile = blank;
    ProfileClipper::ToCanonicalOrder(profile);
    ProfileClipper clipper;
    test::PlaySweeps run(20240613u);
    IntPolygon hull;
    BoundingBox box;
    int cuts = 0;
    for (int i = 0; i < 3000; ++i) {
        run.Next(hull, box);
        if (!test::TouchesEdge(profile, box)) continue;
        ProfileClipper::Result* cut = clipper.Cut(profile, hull, lathe);
        ASSERT_NE(cut, nullptr) << "sweep " << i << ": " << clipper.Failure();
        const std::string fault = CheckCut(profile, hull, *cut, lathe);
        ASSERT_TRUE(fault.empty()) << "sweep " << i << ": " << fault;
        ASSERT_TRUE(cut->kept) << "sweep " << i << ": a cut above the axis took the piece away";
        profile = std::move(*cut->kept);
        ++cuts;
    }
    EXPECT_GT(cuts, 500);
    EXPECT_GT(profile.size(), 100u);  // the run carved a shape, not a few straight cuts
    Engine engine;
    TurningController& wp = MakeWorkpiece(engine, {.width = test::kBlankWidth,
                                                   .height = test::kBlankRadius,
                                                   .polygon = profile,
                                                   .meshBuilder = true});
    EXPECT_EQ(CheckMesh(wp), "");
}

}  // namespace
}  // namespace turnery
