// The revolved mesh: vertex and triangle layout, rings and sharp corners, caps, texture
// layout, the axis offset, and refilling one mesh in place.
#include "geometry/TurningMeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "carving/SinCosTable.h"
#include "carving/TurningController.h"
#include "platform/core/Log.h"
#include "support/WorkpieceSupport.h"

namespace turnery {
namespace {

using test::MakeWorkpiece;
using test::Rect;

constexpr int S = 50;  // the table is process-wide; every test uses the game's count
constexpr std::size_t R = S + 1;

struct Built {
    Engine engine;
    TurningController* controller = nullptr;
    TurningMeshBuilder* builder = nullptr;
    const Mesh& mesh() const { return *builder->GetMesh(); }
};

/// A workpiece whose profile is `polygon` (the edge is vertices 1 … Count−2 with y negated).
void Build(Built& b, std::optional<IntPolygon> polygon, float width = 1, float height = 1,
           Vector3 position = Vector3(0)) {
    b.controller = &MakeWorkpiece(b.engine, {.width = width,
                                             .height = height,
                                             .segments = S,
                                             .position = position,
                                             .polygon = std::move(polygon),
                                             .meshBuilder = true});
    b.builder = b.controller->gameObject().GetComponent<TurningMeshBuilder>();
}

std::size_t Vertices(std::size_t rings) { return rings * R + 2 * S + 4; }

Vector3 FaceNormal(const Mesh& mesh, std::size_t t) {
    const auto& p = mesh.Positions();
    const auto& i = mesh.Indices();
    const Vector3 a = p[i[3 * t]], b = p[i[3 * t + 1]], c = p[i[3 * t + 2]];
    return glm::cross(b - a, c - a);
}

TEST(TurningMeshBuilder, TwoPointOutlineIsACylinderFacingOutwards) {
    Built b;
    Build(b, std::nullopt);  // the unit blank: edge (−0.5, 1), (0.5, 1)
    const Mesh& mesh = b.mesh();
    ASSERT_EQ(mesh.VertexCount(), 4u * S + 6);
    ASSERT_EQ(mesh.TriangleCount(), 4u * S);
    EXPECT_TRUE(mesh.IsDynamic());
    EXPECT_EQ(b.controller->gameObject().GetComponent<MeshFilter>()->sharedMesh,
              b.builder->GetMesh());

    for (std::size_t j = 0; j <= S; ++j) {
        const float sn = SinCosTable::GetSinValue(static_cast<int>(j));
        const float cs = SinCosTable::GetCosValue(static_cast<int>(j));
        EXPECT_EQ(mesh.Positions()[j], Vector3(-0.5f, sn, cs));
        EXPECT_EQ(mesh.Positions()[R + j], Vector3(0.5f, sn, cs));
        EXPECT_NEAR(glm::length(mesh.Normals()[j] - Vector3(0, sn, cs)), 0.0f, 1e-6f);
        EXPECT_EQ(mesh.UV(0)[j], Vector2(0.1f, 0.8f * j / S));
        EXPECT_FLOAT_EQ(mesh.UV(0)[R + j].x, 0.9f);
        EXPECT_EQ(mesh.UV(1)[j], Vector2(0, 1));
    }
    // Angle 0 points along +z, angle π along −z.
    EXPECT_EQ(mesh.Positions()[0], Vector3(-0.5f, 0, 1));
    EXPECT_NEAR(mesh.Positions()[S / 2].z, -1.0f, 1e-6f);

    // Lateral quads face away from the axis, the start cap −x, the end cap +x.
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const Vector3 n = FaceNormal(mesh, t);
        const auto& idx = mesh.Indices();
        const Vector3 centroid = (mesh.Positions()[idx[3 * t]] + mesh.Positions()[idx[3 * t + 1]] +
                                  mesh.Positions()[idx[3 * t + 2]]) /
                                 3.0f;
        Vector3 expected;
        if (t < 2u * S) {
            expected = Vector3(0, centroid.y, centroid.z);
        } else if (t < 3u * S) {
            expected = Vector3(-1, 0, 0);
        } else {
            expected = Vector3(1, 0, 0);
        }
        EXPECT_GT(glm::dot(n, expected), 0.0f) << "triangle " << t;
    }
}

TEST(TurningMeshBuilder, CapsCopyTheEndRingsWithTheirOwnNormalsAndUVs) {
    Built b;
    Build(b, std::nullopt);
    const Mesh& mesh = b.mesh();
    const std::size_t c = 2 * R, d = c + S + 2;
    EXPECT_EQ(mesh.Positions()[c], Vector3(-0.5f, 0, 0));
    EXPECT_EQ(mesh.Positions()[d], Vector3(0.5f, 0, 0));
    EXPECT_EQ(mesh.UV(0)[c], Vector2(0.1f, 0.9f));
    EXPECT_EQ(mesh.UV(0)[d], Vector2(0.9f, 0.9f));
    for (std::size_t j = 0; j <= S; ++j) {
        const float sn = SinCosTable::GetSinValue(static_cast<int>(j));
        const float cs = SinCosTable::GetCosValue(static_cast<int>(j));
        EXPECT_EQ(mesh.Positions()[c + 1 + j], mesh.Positions()[j]);
        EXPECT_EQ(mesh.Positions()[d + 1 + j], mesh.Positions()[R + j]);
        EXPECT_EQ(mesh.Normals()[c + 1 + j], Vector3(-1, 0, 0));
        EXPECT_EQ(mesh.Normals()[d + 1 + j], Vector3(1, 0, 0));
        EXPECT_EQ(mesh.UV(0)[c + 1 + j], Vector2(0.1f + 0.09f * cs, 0.9f + 0.09f * sn));
        EXPECT_EQ(mesh.UV(0)[d + 1 + j], Vector2(0.9f + 0.09f * cs, 0.9f + 0.09f * sn));
        EXPECT_EQ(mesh.UV(1)[c + 1 + j], Vector2(0, 0));
        EXPECT_EQ(mesh.UV(1)[d + 1 + j], Vector2(0, 0));
    }
    EXPECT_EQ(mesh.Indices()[6 * S], c);  // first start-cap triangle (c, c+1, c+2)
    EXPECT_EQ(mesh.Indices()[6 * S + 1], c + 1);
    EXPECT_EQ(mesh.Indices()[6 * S + 2], c + 2);
    EXPECT_EQ(mesh.Indices()[9 * S + 1], d + 2);  // first end-cap triangle (d, d+2, d+1)
}

TEST(TurningMeshBuilder, SeamVertexRepeatsAngleZeroWithTheLastTextureRow) {
    Built b;
    Build(b, std::nullopt);
    const Mesh& mesh = b.mesh();
    for (std::size_t ring = 0; ring < 2; ++ring) {
        const std::size_t first = ring * R, seam = ring * R + S;
        EXPECT_NEAR(glm::length(mesh.Positions()[seam] - mesh.Positions()[first]), 0.0f, 1e-6f);
        EXPECT_NEAR(glm::length(mesh.Normals()[seam] - mesh.Normals()[first]), 0.0f, 1e-6f);
        EXPECT_EQ(mesh.UV(0)[first].y, 0.0f);
        EXPECT_EQ(mesh.UV(0)[seam].y, 0.8f);
    }
}

struct CornerCase {
    const char* what;
    IntPolygon polygon;
    std::size_t rings;
};

TEST(TurningMeshBuilder, SharpCornersAddARingOnlyWhenBothTestsPass) {
    // Edge points are (x, −y) of vertices 1 … Count−2. Units of 1/4096 keep every value exact.
    const CornerCase cases[] = {
        // (−1, 1) → (0, 1) → (0, 0.5) → (1, 0.5): two right angles of long segments.
        {"two steps",
         {{-4096, 0}, {-4096, -4096}, {0, -4096}, {0, -2048}, {4096, -2048}, {4096, 0}},
         6},
        // a = (1, 0), b = (0.75, −0.5): a turn of 34°, its cosine 0.83: smooth.
        {"turn of 34°", {{-4096, 0}, {-4096, -4096}, {0, -4096}, {3072, -2048}, {3072, 0}}, 3},
        // a = (1, 0), b = (0.5, −0.5): a turn of 45°, its cosine 0.71 below 0.75.
        {"turn of 45°", {{-4096, 0}, {-4096, -4096}, {0, -4096}, {2048, -2048}, {2048, 0}}, 4},
        // a = (0.3, 0), b = (0.3, 0.01): short segments a cut leaves, almost in line; their
        // raw dot product (0.09) is far below 0.75, but they turn by 2°.
        {"short, nearly in line",
         {{-1229, 0}, {-1229, -4096}, {0, -4096}, {1229, -4137}, {1229, 0}},
         3},
        // a = (0.25, 0), b = (0, 0.25): a right angle, but |a| + |b| is exactly 0.5.
        {"short segments", {{-1024, 0}, {-1024, -4096}, {0, -4096}, {0, -3072}, {0, 0}}, 3},
    };
    for (const CornerCase& c : cases) {
        Built b;
        Build(b, c.polygon, 2);
        const std::size_t n = b.controller->Edge().Count();
        EXPECT_EQ(b.mesh().VertexCount(), Vertices(c.rings)) << c.what;
        EXPECT_EQ(b.mesh().TriangleCount(), 2 * n * S) << c.what;
    }
}

TEST(TurningMeshBuilder, ASharpCornerIsACreaseOfTwoRingsWithoutTrianglesBetween) {
    Built b;
    Build(b,
          IntPolygon{{-4096, 0}, {-4096, -4096}, {0, -4096}, {0, -2048}, {4096, -2048}, {4096, 0}},
          2);
    const Mesh& mesh = b.mesh();
    // Rings: 0 at (−1, 1); 1 and 2 at (0, 1); 3 and 4 at (0, 0.5); 5 at (1, 0.5).
    for (std::size_t j = 0; j <= S; j += 5) {
        EXPECT_EQ(mesh.Positions()[1 * R + j], mesh.Positions()[2 * R + j]);
        EXPECT_EQ(mesh.Positions()[3 * R + j], mesh.Positions()[4 * R + j]);
    }
    const float sn = SinCosTable::GetSinValue(10), cs = SinCosTable::GetCosValue(10);
    // Ring 1 takes the incoming segment (1, 0): radial. Ring 2 the leaving one (0, −0.5):
    // facing +x, the step's face. Ring 3 takes (0, −0.5) again, ring 4 the radial (1, 0).
    EXPECT_NEAR(glm::length(mesh.Normals()[1 * R + 10] - Vector3(0, sn, cs)), 0, 1e-6f);
    EXPECT_EQ(mesh.Normals()[2 * R + 10], Vector3(1, 0, 0));
    EXPECT_EQ(mesh.Normals()[3 * R + 10], Vector3(1, 0, 0));
    EXPECT_NEAR(glm::length(mesh.Normals()[4 * R + 10] - Vector3(0, sn, cs)), 0, 1e-6f);

    // No triangle joins ring 2 to ring 1 or ring 4 to ring 3.
    auto ringOf = [](std::uint32_t v) { return v / R; };
    for (std::size_t t = 0; t < 2u * 3 * S; ++t) {  // the lateral triangles
        std::set<std::size_t> rings;
        for (int k = 0; k < 3; ++k) rings.insert(ringOf(mesh.Indices()[3 * t + k]));
        EXPECT_NE(rings, (std::set<std::size_t>{1, 2})) << t;
        EXPECT_NE(rings, (std::set<std::size_t>{3, 4})) << t;
        EXPECT_EQ(rings.size(), 2u) << t;
    }
}

TEST(TurningMeshBuilder, AnOrdinaryInnerPointTakesTheNormalOfTheOutlineAUnitEitherSide) {
    struct Case {
        const char* what;
        IntPolygon polygon;
        // From the outline's point a unit before the ring's to the one a unit after, along
        // the outline, in the edge's (x, radius).
        Vector2 chord;
    };
    const Case cases[] = {
        // (0, 1) → (1, 1) → (2, 1.25): from the start to a unit along the rising segment,
        // between the two segments' perpendiculars.
        {"a gentle bend",
         {{0, 0}, {0, -4096}, {4096, -4096}, {8192, -5120}, {8192, 0}},
         {1.0f + 1.0f / std::sqrt(1.0625f), 0.25f / std::sqrt(1.0625f)}},
        // (0, 1) → (1, 1) → (1.0007, 1.0002) → (2, 1): a segment under a thousandth long
        // at 18°, as a cut leaves where it met another, barely tilts the ring beside it; the
        // unit after it ends 0.00004 before the end.
        {"a tiny segment",
         {{0, 0}, {0, -4096}, {4096, -4096}, {4099, -4097}, {8192, -4096}, {8192, 0}},
         {1.99996f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Built b;
        Build(b, c.polygon, 2);
        const Mesh& mesh = b.mesh();
        ASSERT_EQ(mesh.VertexCount(), Vertices(b.controller->Edge().Count()));
        const Vector2 n = MathExtension::CrossWithNormalization(c.chord);
        EXPECT_NEAR(glm::length(mesh.Normals()[R + 0] - Vector3(n.x, 0, n.y)), 0, 2e-6f);
        // Within a quarter of a degree of the long segment before it.
        EXPECT_GT(glm::dot(mesh.Normals()[R + 0], Vector3(0, 0, 1)),
                  std::cos(glm::radians(c.chord.y > 0.1f ? 8.0f : 0.25f)));
    }
    Built b;
    Build(b, cases[0].polygon, 2);
    const Mesh& mesh = b.mesh();
    const Vector2 last = MathExtension::CrossWithNormalization({1, 0.25f});
    EXPECT_NEAR(glm::length(mesh.Normals()[2 * R] - Vector3(last.x, 0, last.y)), 0, 1e-6f);
    EXPECT_FLOAT_EQ(mesh.UV(0)[2 * R].x, 0.9f);  // x extent 2 over width 2
    EXPECT_EQ(mesh.UV(1)[2 * R].y, 1.25f);       // radius over the starting radius 1
}

TEST(TurningMeshBuilder, ARingOnTheAxisCollapsesAndAZeroSegmentGivesTheFirstRingNoNormal) {
    Built b;
    // Edge (−0.5, 1), (−0.5, 1), (0.5, 1), (0.5, 0): a zero-length first segment, and the
    // last point on the axis. Point 1 turns by no angle (a = 0) and takes the chord's normal;
    // point 2 is a corner.
    Build(b, IntPolygon{
                 {-2048, 0}, {-2048, -4096}, {-2048, -4096}, {2048, -4096}, {2048, 0}, {1024, 0}});
    const Mesh& mesh = b.mesh();
    ASSERT_EQ(b.controller->Edge().Count(), 4u);
    ASSERT_EQ(mesh.VertexCount(), Vertices(5));
    ASSERT_EQ(mesh.TriangleCount(), 2u * 4 * S);
    for (std::size_t j = 0; j <= S; ++j) {
        EXPECT_EQ(mesh.Normals()[j], Vector3(0)) << "first ring of a zero segment";
        EXPECT_NEAR(glm::length(mesh.Normals()[R + j] -
                                Vector3(0, SinCosTable::GetSinValue(int(j)),
                                        SinCosTable::GetCosValue(int(j)))),
                    0.0f, 1e-6f)
            << "after a zero segment, the next one's normal";
        EXPECT_EQ(mesh.Positions()[4 * R + j], Vector3(0.5f, 0, 0)) << "ring on the axis";
        EXPECT_EQ(mesh.UV(1)[4 * R + j], Vector2(0, 0));
    }
    // Ring 4 joins ring 3 with triangles (v, v+1, p) and (p, v+1, p+1): the first kind has
    // two corners on the collapsed ring and no area; the second fans ring 3 to the axis.
    for (std::size_t t = 4u * S; t < 6u * S; t += 2) {
        EXPECT_EQ(FaceNormal(mesh, t), Vector3(0)) << t;
        EXPECT_GT(glm::dot(FaceNormal(mesh, t + 1), Vector3(1, 0, 0)), 0.0f) << t + 1;
    }
}

TEST(TurningMeshBuilder, PositionsAreRelativeToTheWorkpiecesPlace) {
    Built b;
    Build(b, std::nullopt, 1, 1, Vector3(2, 0, 5));  // blank from x 1.5 to 2.5
    const Mesh& mesh = b.mesh();
    EXPECT_EQ(mesh.Positions()[0], Vector3(-0.5f, 0, 1));
    EXPECT_EQ(mesh.Positions()[R], Vector3(0.5f, 0, 1));
    EXPECT_EQ(mesh.Positions()[2 * R], Vector3(-0.5f, 0, 0));
    EXPECT_FLOAT_EQ(mesh.UV(0)[R].x, 0.9f);
}

TEST(TurningMeshBuilder, AMeshRebuiltAfterTheWorkpieceMovedStaysWhole) {
    // The play flow's animations move the piece; a later rebuild must still draw the profile
    // about the line the lathe holds, not about wherever the object stands now.
    Built b;
    Build(b, std::nullopt, 1, 1, Vector3(2, 0, 5));
    const std::vector<Vector3> before = b.mesh().Positions();
    b.controller->transform().SetLocalPosition({2.0f, 3.0f, -1.0f});
    b.controller->PostShapeChange();
    EXPECT_EQ(b.mesh().Positions(), before);
}

TEST(TurningMeshBuilder, OneMeshRefilledInPlaceAfterEveryChange) {
    Built b;
    Build(b, std::nullopt);
    const std::shared_ptr<Mesh> mesh = b.builder->GetMesh();
    // A notch makes the outline longer, then a reset makes it short again.
    b.controller->Clip(Rect(-400, -5000, 400, -3000));
    // Of the notch's four right angles, the two at its mouth are corners; at its floor the
    // legs (0.268 deep, 0.195 wide) sum to less than 0.5.
    EXPECT_EQ(mesh->VertexCount(), Vertices(6 + 2));
    const Vector3* storage = mesh->Positions().data();
    const std::uint32_t* indexStorage = mesh->Indices().data();
    b.controller->ResetState();
    EXPECT_EQ(mesh->VertexCount(), Vertices(2));
    EXPECT_EQ(mesh->Positions().data(), storage);
    EXPECT_EQ(mesh->Indices().data(), indexStorage);
    EXPECT_EQ(b.builder->GetMesh(), mesh);

    b.controller->Clip(Rect(-8192, -8192, 8192, 8192));  // everything
    EXPECT_EQ(mesh->VertexCount(), 0u);
    EXPECT_EQ(mesh->TriangleCount(), 0u);
}

TEST(TurningMeshBuilder, WithoutAControllerItCannotStart) {
    Engine engine;
    LogCapture log;
    auto& builder = engine.CreateObject("Loose").AddComponent<TurningMeshBuilder>();
    EXPECT_TRUE(builder.HasFailed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "TurningController"));
}

}  // namespace
}  // namespace turnery
