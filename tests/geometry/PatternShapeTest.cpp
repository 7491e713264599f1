// The target pattern: transformed points, the silhouette mesh, and validation on load.
#include "geometry/PatternShape.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/ScratchAssets.h"

namespace turnery {
namespace {

using ::testing::HasSubstr;

// Checks how a pattern's raw points become the outline and mesh in use, on small shapes whose
// results can be worked out by hand. Shapes come either from this helper, whose defaults of scale
// 1 and offset 0 leave the points where they are, or from JSON written to a scratch folder and
// read back through Load. The expected values are compared exactly, so the inputs are numbers that
// floats hold without rounding. The current pattern is static state shared by the whole process,
// so a test that sets it has to clear it again.
PatternShape Shape(std::vector<Vector2> points, Vector2 scale = {1, 1}, Vector2 offset = {0, 0}) {
    PatternShape shape;
    shape.points = std::move(points);
    shape.scale = scale;
    shape.offset = offset;
    return shape;
}

TEST(PatternShape, TransformedPointsScaleThenOffsetAndLeaveThePointsAlone) {
    const PatternShape plain = Shape({{-1, 2}, {3, 4}});
    EXPECT_EQ(plain.TransformedPoints(), plain.points);

    const PatternShape moved = Shape({{-1, 2}, {3, 4}}, {2, 0.5f}, {10, -1});
    // Scale is applied before offset: (-1, 2) becomes (-1 · 2 + 10, 2 · 0.5 - 1) = (8, 0). Adding
    // the offset first would give (18, 0.5).
    EXPECT_EQ(moved.TransformedPoints(), (std::vector<Vector2>{{8, 0}, {16, 1}}));
    EXPECT_EQ(moved.points, (std::vector<Vector2>{{-1, 2}, {3, 4}}));

    // A negative x scale mirrors along the axis: authored right to left, it reads left to right.
    const PatternShape mirrored = Shape({{3, 1}, {-1, 2}}, {-1, 1});
    EXPECT_EQ(mirrored.TransformedPoints(), (std::vector<Vector2>{{-3, 1}, {1, 2}}));
}

TEST(PatternShape, SilhouetteMirrorsEachPointAndJoinsNeighboursWithTwoTriangles) {
    const PatternShape shape = Shape({{0, 1}, {2, 3}, {5, 2}}, {1, 1}, {1, 0});
    const std::unique_ptr<Mesh> mesh = PatternShape::BuildMeshFromShape(shape);
    // The offset of 1 moves x from 0, 2, 5 to 1, 3, 6. Point i yields vertex 2i at +y and vertex
    // 2i + 1 at -y, which is what the index pattern below relies on.
    EXPECT_EQ(mesh->Positions(),
              (std::vector<Vector3>{
                  {1, 1, 0}, {1, -1, 0}, {3, 3, 0}, {3, -3, 0}, {6, 2, 0}, {6, -2, 0}}));
    // Each neighbouring pair starts at vertex v = 2i and adds (v, v+2, v+1) and (v+1, v+2, v+3),
    // so the second pair repeats the first with 2 added.
    EXPECT_EQ(mesh->Indices(), (std::vector<std::uint32_t>{0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5}));
    EXPECT_TRUE(mesh->Normals().empty());
    EXPECT_TRUE(mesh->UV(0).empty());
    EXPECT_FALSE(mesh->IsDynamic());
    // With x increasing and y >= 0 every triangle faces -z.
    const auto& p = mesh->Positions();
    // The sign of the cross product's z gives the facing. For the first triangle, (2, 2) × (0, -2)
    // has z = -4. Swapping two indices of a triangle would flip the sign.
    for (std::size_t t = 0; t < mesh->TriangleCount(); ++t) {
        const Vector3 a = p[mesh->Indices()[3 * t]];
        const Vector3 b = p[mesh->Indices()[3 * t + 1]];
        const Vector3 c = p[mesh->Indices()[3 * t + 2]];
        EXPECT_LT(glm::cross(b - a, c - a).z, 0.0f) << "triangle " << t;
    }
}

TEST(PatternShape, SilhouetteOfTwoPointsIsFourVerticesAndOfFewerHasNoTriangles) {
    // n points give 2n vertices and 2(n - 1) triangles; one point leaves a lone vertex pair, and
    // an empty list must not let n - 1 wrap around.
    EXPECT_EQ(PatternShape::BuildMeshFromShape(Shape({{0, 1}, {1, 1}}))->TriangleCount(), 2u);
    EXPECT_EQ(PatternShape::BuildMeshFromShape(Shape({{0, 1}, {1, 1}}))->VertexCount(), 4u);
    const auto one = PatternShape::BuildMeshFromShape(Shape({{0, 1}}));
    EXPECT_EQ(one->VertexCount(), 2u);
    EXPECT_EQ(one->TriangleCount(), 0u);
    EXPECT_EQ(PatternShape::BuildMeshFromShape(Shape({}))->VertexCount(), 0u);
}

TEST(PatternShape, CurrentHoldsThePublishedPattern) {
    auto pattern = std::make_shared<const PatternShape>(Shape({{0, 1}, {1, 2}}));
    PatternShape::SetCurrent(pattern);
    // Shared pointers compare by address, so this asks for the very object that was set, not an
    // equal copy.
    EXPECT_EQ(PatternShape::Current(), pattern);
    PatternShape::SetCurrent(nullptr);
    EXPECT_EQ(PatternShape::Current(), nullptr);
}

class PatternShapeLoadTest : public ScratchAssetsTest {};

TEST_F(PatternShapeLoadTest, ReadsPointsScaleAndOffsetOrGivesNoneForAMissingAsset) {
    // Must run before the file is written: a missing asset is an empty result, not an error.
    EXPECT_FALSE(PatternShape::Load("Patterns/4").has_value());
    folder.Write(
        "Patterns/4.json",
        R"({"offset": [0.5, 0], "scale": [-1, 2], "points": [[2, 1], [0, 1.5], [-3, 2]]})");
    const std::optional<PatternShape> shape = PatternShape::Load("Patterns/4");
    ASSERT_TRUE(shape.has_value());
    EXPECT_EQ(shape->offset, Vector2(0.5f, 0));
    EXPECT_EQ(shape->scale, Vector2(-1, 2));
    // The raw x values fall, 2, 0, -3, yet the file is accepted because the negative scale makes
    // them rise: -1.5, 0.5, 3.5.
    EXPECT_EQ(shape->TransformedPoints(), (std::vector<Vector2>{{-1.5f, 2}, {0.5f, 3}, {3.5f, 4}}));

    // Scale and offset may be left out and then change nothing; only the points are required.
    folder.Write("Patterns/5.json", R"({"points": [[0, 1], [1, 2]]})");
    const std::optional<PatternShape> plain = PatternShape::Load("Patterns/5");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->scale, Vector2(1, 1));
    EXPECT_EQ(plain->offset, Vector2(0, 0));
}

TEST_F(PatternShapeLoadTest, AShoulderOfEqualXIsAccepted) {
    // A turned shape steps straight out from the axis at a shoulder: two points of one x.
    folder.Write("Patterns/6.json", R"({"points": [[0, 1], [2, 1], [2, 3], [4, 3]]})");
    const std::optional<PatternShape> shape = PatternShape::Load("Patterns/6");
    ASSERT_TRUE(shape.has_value());
    EXPECT_EQ(shape->TransformedPoints(), (std::vector<Vector2>{{0, 1}, {2, 1}, {2, 3}, {4, 3}}));
}

TEST_F(PatternShapeLoadTest, MalformedPatternsAreErrorsNamingTheFileAndTheFault) {
    // Order and range are also judged after the transform: x values 0, 2 scaled by -1 become 0,
    // -2, and y = 300 · 2 + 500 = 1100 passes the limit although each input is within it. 1e39 is
    // too large for a float, while 3e38 still fits and so meets the coordinate limit instead.
    const struct {
        const char* contents;
        const char* expected;
    } cases[] = {
        {"[1, 2]", "expected an object"},
        {R"({"point": [[0, 1], [1, 1]]})", "missing member \"points\""},
        {R"({"points": {"x": 1}})", "points: expected an array"},
        {R"({"points": [[0, 1], [1, "2"]]})", "points[1][1]: expected a number, found string"},
        {R"({"points": [[0, 1], [1]]})", "points[1]: expected [x, y]"},
        {R"({"points": []})", "at least two points, found 0"},
        {R"({"points": [[0, 1]]})", "at least two points, found 1"},
        {R"({"points": [[0, 1], [2, 1], [1, 3]]})", "points[2]: x must not be less"},
        {R"({"scale": [-1, 1], "points": [[0, 1], [2, 1]]})", "points[1]: x must not be less"},
        {R"({"points": [[2, 1], [2, 3]]})", "the points span no length along the axis"},
        {R"({"points": [[0, 1], [1e39, 1]]})", "points[1][0]: expected a finite number"},
        // Finite but far beyond any scene: such a pattern scored -1.5e37.
        {R"({"points": [[-3e38, 3e38], [3e38, -3e38]]})",
         "points[0][0]: expected a coordinate from -1000 to 1000"},
        {R"({"offset": [0, 3e38], "points": [[0, 1], [2, 1]]})",
         "offset[1]: expected a coordinate from -1000 to 1000"},
        {R"({"scale": [3e38, 1], "points": [[0, 1], [2, 1]]})",
         "points[1]: lies outside -1000 to 1000 after scale and offset"},
        {R"({"scale": [1, 2], "offset": [0, 500], "points": [[0, 1], [2, 300]]})",
         "points[1]: lies outside -1000 to 1000 after scale and offset"},
        {R"({"offset": [0], "points": [[0, 1], [2, 1]]})", "offset: expected [x, y]"},
    };
    for (const auto& c : cases) {
        // Every case overwrites the same file, so Load has to read it afresh each time; a result
        // remembered by name would repeat the previous case's message.
        const std::filesystem::path file = folder.Write("Patterns/bad.json", c.contents);
        const std::string message = ErrorOf([] { (void)PatternShape::Load("Patterns/bad"); });
        EXPECT_THAT(message, HasSubstr(file.string())) << c.contents;
        EXPECT_THAT(message, HasSubstr(c.expected)) << c.contents;
    }
}

}  // namespace
}  // namespace turnery
