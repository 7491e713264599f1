// Cuts on large profiles. The windowed difference against the difference on the whole
// profile: two workpieces hold the same profile, one cuts through the window wherever it can,
// the other always cuts whole, and after every cut both keep the same canonical ring, vertex
// for vertex, and send off the same pieces in the same order. Run on finely scalloped profiles
// of 1,000 and 2,500 vertices and along a random sweep sequence on the play scene's blank. The
// lathe mesh rebuilt after those cuts is compared, bit for bit, with one written out plainly.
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

#include "carving/SinCosTable.h"
#include "carving/TurningController.h"
#include "carving/WorkpieceSupport.h"

namespace turnery {
namespace {

using test::MakeWorkpiece;

using test::ConvexHull;
using test::SurfaceRadius;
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
/// rings with the perpendicular of the segment ending at each point (a second ring at a sharp
/// corner), normals through MathExtension::Normalize, then the two caps.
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
    std::vector<Ring> rings{{MathExtension::CrossWithNormalization(e[1] - e[0]), 0, false}};
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const Vector2 a = e[i] - e[i - 1], b = e[i + 1] - e[i];
        rings.push_back({MathExtension::Cross(a), i, false});
        if (glm::dot(a, b) < 0.75f &&
            MathExtension::NormalizeOutLength(a) + MathExtension::NormalizeOutLength(b) > 0.5f) {
            rings.push_back({MathExtension::Cross(b), i, true});
        }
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

/// One engine and workpiece per way of cutting; the windowed one also has its lathe mesh.
class Twin {
  public:
    explicit Twin(std::optional<IntPolygon> profile) {
        windowed_ = &MakeWorkpiece(
            windowedEngine_, {.width = 30, .height = 10, .polygon = profile, .meshBuilder = true});
        whole_ = &MakeWorkpiece(wholeEngine_, {.width = 30, .height = 10, .polygon = profile});
        windowed_->windowedClipMinVertices = 0;
        whole_->windowedClip = false;
    }

    TurningController& Windowed() { return *windowed_; }
    TurningController& Whole() { return *whole_; }
    /// Pieces sent off by the cuts so far (each way the same).
    std::size_t PiecesSent() const { return piecesSent_; }

    void SetProfile(const IntPolygon& profile) {
        windowed_->polygon = profile;
        whole_->polygon = profile;
    }

    void ResetBoth() {
        windowed_->ResetState();
        whole_->ResetState();
    }

    /// Cuts both; empty when they agree (and, every 16th cut, when the windowed workpiece's
    /// mesh is the plainly written one), otherwise what differs.
    std::string Cut(const IntPolygon& area) {
        const Ids before = PieceIds(windowedEngine_);
        const Ids beforeWhole = PieceIds(wholeEngine_);
        windowed_->Clip(area);
        whole_->Clip(area);
        if (windowed_->polygon.has_value() != whole_->polygon.has_value()) {
            return "one profile is absent";
        }
        if (windowed_->polygon && *windowed_->polygon != *whole_->polygon) {
            return "kept rings differ (" + std::to_string(windowed_->polygon->size()) + " and " +
                   std::to_string(whole_->polygon->size()) + " vertices)";
        }
        const std::vector<Ring> pieces = NewPieces(windowedEngine_, *windowed_, before);
        if (pieces != NewPieces(wholeEngine_, *whole_, beforeWhole)) {
            return "detached pieces differ";
        }
        piecesSent_ += pieces.size();
        if (cuts_ % 16 == 0) {
            if (std::string fault = CheckMesh(*windowed_); !fault.empty()) return fault;
        }
        if (++cuts_ % 64 == 0) {  // let cut-off pieces fly and go
            for (int i = 0; i < 3; ++i) {
                windowedEngine_.Step(4.0f);
                wholeEngine_.Step(4.0f);
            }
        }
        return {};
    }

  private:
    using Ring = std::vector<std::pair<ClipperLib::cInt, ClipperLib::cInt>>;
    using Ids = std::set<std::pair<std::uint32_t, std::uint32_t>>;

    static std::pair<std::uint32_t, std::uint32_t> Key(const TurningController& c) {
        return {c.gameObject().Id().index, c.gameObject().Id().generation};
    }

    static Ids PieceIds(Engine& engine) {
        Ids ids;
        for (TurningController* c : engine.FindObjectsOfType<TurningController>()) {
            ids.insert(Key(*c));
        }
        return ids;
    }

    /// The profiles of the pieces on the engine that are not in `known`, in the engine's
    /// order of objects (both engines have the same history, so the same order when the pieces
    /// were sent off in the same order).
    static std::vector<Ring> NewPieces(Engine& engine, const TurningController& workpiece,
                                       const Ids& known) {
        std::vector<Ring> pieces;
        for (TurningController* c : engine.FindObjectsOfType<TurningController>()) {
            if (c == &workpiece || !c->polygon || known.contains(Key(*c))) continue;
            Ring ring;
            for (const IntPoint& p : *c->polygon) ring.emplace_back(p.X, p.Y);
            pieces.push_back(std::move(ring));
        }
        return pieces;
    }

    Engine windowedEngine_;
    Engine wholeEngine_;
    TurningController* windowed_ = nullptr;
    TurningController* whole_ = nullptr;
    int cuts_ = 0;
    std::size_t piecesSent_ = 0;
};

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

class WindowedClipOnWavyProfile : public ::testing::TestWithParam<WavyCase> {};

TEST_P(WindowedClipOnWavyProfile, GivesTheWholeDifference) {
    const WavyCase c = GetParam();
    const IntPolygon profile = WavyProfile(c.vertices);
    Twin twin(profile);
    std::mt19937 rng(4242u + static_cast<unsigned>(c.vertices));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < c.cuts; ++i) {
        if (!c.sequence) twin.SetProfile(profile);
        if (!twin.Whole().polygon) twin.SetProfile(profile);
        twin.Windowed().ExtractEdge();
        twin.Whole().ExtractEdge();
        // Mostly bites from below into the scallops, some from the ends, some that reach deep.
        const float x = -16.0f + 32.0f * unit(rng);
        const float depth = unit(rng) < 0.1f ? 3.0f * unit(rng) : 0.4f * unit(rng);
        const float surface = std::max(SurfaceRadius(twin.Whole(), x), 1.0f);
        const IntPolygon area = SweptOutline(rng, Vector2(x, -surface - 0.6f + depth), 1.5f);
        const std::string fault = twin.Cut(area);
        ASSERT_TRUE(fault.empty()) << "cut " << i << ": " << fault;
    }
    // Most of these cuts are simple enough for the window.
    EXPECT_GT(twin.Windowed().WindowedCutCount(), static_cast<std::size_t>(c.cuts / 2));
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowedClipOnWavyProfile,
                         ::testing::Values(WavyCase{1000, 100, false}, WavyCase{2500, 30, false},
                                           WavyCase{1000, 100, true}));

TEST(WindowedClip, RandomSweepsGiveTheWholeDifference) {
    Twin twin(std::nullopt);
    std::mt19937 rng(20240613u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int cuts = 0;
    for (int i = 0; i < 1500; ++i) {
        const Vector2 begin(-17.0f + 34.0f * unit(rng), -12.0f + 13.0f * unit(rng));
        const IntPolygon area = SweptOutline(rng, begin, 1.5f);
        BoundingBox box = BoundingBox::Empty();
        for (const IntPoint& p : area) box.Encapsulate(MathExtension::ToVector2(p));
        // As the chisel does: cut when the boxes touch; every fourth sweep regardless.
        if (!twin.Whole().OverlapChisel(box) && i % 4 != 0) continue;
        const std::string fault = twin.Cut(area);
        ++cuts;
        ASSERT_TRUE(fault.empty()) << "sweep " << i << ": " << fault;
        if (!twin.Whole().polygon) twin.ResetBoth();
    }
    EXPECT_GT(twin.Windowed().WindowedCutCount(), static_cast<std::size_t>(cuts / 4));
}

}  // namespace
}  // namespace turnery
