// Thousands of random chisel sweeps across the play scene's blank: every cut leaves either no
// profile or one canonical ring on the axis whose published arrays agree with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "carving/TurningController.h"
#include "support/WorkpieceSupport.h"

namespace turnery {
namespace {

using test::ConvexHull;
using test::MakeWorkpiece;

struct Sweep {
    IntPolygon hull;
    BoundingBox box;
};

/// A convex outline of 6 to 16 points, 0.5 to 2 units across, moved a short way: the area it
/// sweeps is the hull of the outline at both places.
Sweep RandomSweep(std::mt19937& rng) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const int count = std::uniform_int_distribution<int>(6, 16)(rng);
    const float rx = 0.25f + 0.75f * unit(rng), ry = 0.25f + 0.75f * unit(rng);
    const float tilt = 6.2831855f * unit(rng);
    std::vector<float> angles(static_cast<std::size_t>(count));
    for (float& a : angles) a = 6.2831855f * unit(rng);
    std::sort(angles.begin(), angles.end());

    const Vector2 begin(-17.0f + 34.0f * unit(rng), -12.0f + 13.0f * unit(rng));
    const float heading = 6.2831855f * unit(rng), distance = 1.5f * unit(rng);
    const Vector2 end = begin + distance * Vector2(std::cos(heading), std::sin(heading));

    std::vector<IntPoint> points;
    Sweep sweep{{}, BoundingBox::Empty()};
    for (float a : angles) {
        const Vector2 local(rx * std::cos(a), ry * std::sin(a));
        const Vector2 p(local.x * std::cos(tilt) - local.y * std::sin(tilt),
                        local.x * std::sin(tilt) + local.y * std::cos(tilt));
        for (Vector2 at : {begin + p, end + p}) {
            points.push_back(MathExtension::ToVector2i(at));
            sweep.box.Encapsulate(at);
        }
    }
    sweep.hull = ConvexHull(std::move(points));
    return sweep;
}

/// Empty when the controller's state is sound, otherwise what is wrong. `indices` also checks
/// every mesh index (the slow part under the sanitizers).
std::string CheckProfile(const TurningController& wp, const Mesh& mesh, bool indices) {
    std::ostringstream fault;
    if (!wp.polygon) {
        if (!wp.Edge().Empty() || !wp.LengthBuffer().Empty() || !wp.Bounds().Empty()) {
            fault << "absent profile with filled arrays";
        } else if (wp.Points()) {
            fault << "absent profile with points";
        } else if (mesh.VertexCount() != 0) {
            fault << "absent profile with a mesh";
        }
        return fault.str();
    }
    const IntPolygon& g = *wp.polygon;
    const std::size_t count = g.size();
    if (count < 3) return "fewer than three vertices";
    for (const IntPoint& p : g) {
        if (p.Y > g[0].Y || (p.Y == g[0].Y && p.X < g[0].X)) return "not starting at the top left";
    }
    if (!(ClipperLib::Area(g) > 0.0)) return "not counter-clockwise";
    if (g[0].Y != 0 || g[count - 1].Y != 0) return "closing side not on the axis";
    if (!(static_cast<float>(g[1].X) * static_cast<float>(g[count - 2].X) < 0.0f)) {
        return "does not straddle the workpiece's x";
    }
    if (wp.Edge().Count() != count - 2 || wp.LengthBuffer().Count() != count - 2 ||
        wp.Bounds().Count() != count - 3) {
        return "array sizes do not match the polygon";
    }
    for (std::size_t k = 0; k + 2 < count; ++k) {
        const Vector2 v = MathExtension::ToVector2(g[k + 1]);
        if (wp.Edge()[k] != Vector2(v.x, -v.y)) return "edge point differs from its vertex";
        const float step = k == 0 ? 0.0f : glm::length(wp.Edge()[k] - wp.Edge()[k - 1]);
        const float before = k == 0 ? 0.0f : wp.LengthBuffer()[k - 1];
        if (std::fabs(wp.LengthBuffer()[k] - (before + step)) > 1e-4f) {
            return "running length does not add up";
        }
        if (k + 3 < count) {
            const BoundingBox box(v, MathExtension::ToVector2(g[k + 2]));
            if (wp.Bounds()[k].pointA != box.pointA || wp.Bounds()[k].pointB != box.pointB) {
                return "segment box differs from its side";
            }
        }
    }
    const std::size_t n = count - 2, s = 50;
    if (n >= 2) {
        if (mesh.TriangleCount() != 2 * n * s || mesh.VertexCount() < n * (s + 1) + 2 * s + 4) {
            return "mesh size does not match the edge";
        }
        if (indices && !mesh.Indices().empty() &&
            *std::max_element(mesh.Indices().begin(), mesh.Indices().end()) >= mesh.VertexCount()) {
            return "mesh index out of range";
        }
    }
    return {};
}

std::set<std::pair<std::uint32_t, std::uint32_t>> PieceIds(const Engine& engine) {
    std::set<std::pair<std::uint32_t, std::uint32_t>> ids;
    for (TurningController* c : engine.FindObjectsOfType<TurningController>()) {
        ids.insert({c->gameObject().Id().index, c->gameObject().Id().generation});
    }
    return ids;
}

TEST(TurningControllerProperty, RandomSweepsLeaveACanonicalRingOrNothing) {
    Engine engine;
    TurningController& wp = MakeWorkpiece(engine, {.width = 30, .height = 10, .meshBuilder = true});
    const Mesh& mesh = *wp.gameObject().GetComponent<TurningMeshBuilder>()->GetMesh();
    std::mt19937 rng(20240613u);
    int cuts = 0, emptied = 0;
    for (int i = 0; i < 2500; ++i) {
        const Sweep sweep = RandomSweep(rng);
        // As the chisel does: cut when the boxes touch. Every fourth sweep is cut regardless,
        // so areas wholly inside the wood are tried too.
        if (!wp.OverlapChisel(sweep.box) && i % 4 != 0) continue;
        const double before = ClipperLib::Area(*wp.polygon);
        const auto piecesBefore = PieceIds(engine);
        wp.Clip(sweep.hull);
        ++cuts;
        const std::string fault = CheckProfile(wp, mesh, cuts % 16 == 0);
        ASSERT_TRUE(fault.empty()) << "after sweep " << i << ": " << fault;

        // Wood is neither made nor lost beyond what the chisel swept: the kept ring and the
        // new pieces together hold the old area less at most the swept area. The tolerance
        // covers the library's rounding of intersections to integer units.
        double after = wp.polygon ? ClipperLib::Area(*wp.polygon) : 0.0;
        for (TurningController* c : engine.FindObjectsOfType<TurningController>()) {
            const ObjectId id = c->gameObject().Id();
            if (c != &wp && !piecesBefore.contains({id.index, id.generation})) {
                after += ClipperLib::Area(*c->polygon);
            }
        }
        const double tolerance = 0.05 * 4096.0 * 4096.0;
        ASSERT_LE(after, before + tolerance) << "sweep " << i << " made wood";
        ASSERT_LE(before - after, ClipperLib::Area(sweep.hull) + tolerance)
            << "sweep " << i << " lost wood it did not sweep";
        if (!wp.polygon) {
            ++emptied;
            wp.ResetState();
        }
        if (i % 100 == 99) engine.Step(0.5f);  // let cut-off pieces start, fly and go
    }
    EXPECT_GT(cuts, 1000);
    EXPECT_GT(emptied, 0);  // the run also passed through the absent state
    for (int i = 0; i < 20; ++i) engine.Step(0.5f);
    EXPECT_EQ(engine.FindObject("DetachedSubject"), nullptr);
}

}  // namespace
}  // namespace turnery
