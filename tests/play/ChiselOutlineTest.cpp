// Chisel outline assets: validation of the shape and the drag tuning, and the authored set.
#include "play/ChiselOutline.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "play/ChiselTable.h"
#include "progress/ScratchAssets.h"

namespace turnery {
namespace {

using ::testing::HasSubstr;

// Tests write a JSON asset into the scratch folder, load it by its name without the extension, and
// check either the polygon and drag values or the text of the error. Asset() fixes the offset at
// (0, 0.25), and BasePolygon() has the offset added, so expected points sit 0.25 higher than the
// written ones. The last test stands apart from the fixture: it walks the authored chisel table
// and measures the outline each entry names.
class ChiselOutlineTest : public ScratchAssetsTest {
  protected:
    // Splits `drag` at its first two commas and pastes the parts into the JSON unparsed: "2.5, 2,
    // 0.75" gives 2.5, 2 and 0.75, with leading spaces that JSON ignores. A part may thus be any
    // JSON value, such as a quoted string. Both commas are required; with only one, the second
    // value would be used for both speeds.
    static std::string Asset(const std::string& points, const std::string& drag = "1, 1, 0.5") {
        std::string radius = drag.substr(0, drag.find(','));
        std::string rest = drag.substr(drag.find(',') + 1);
        std::string normal = rest.substr(0, rest.find(','));
        std::string contact = rest.substr(rest.find(',') + 1);
        return R"({"offset": [0, 0.25], "points": )" + points + R"(, "dragRadius": )" + radius +
               R"(, "maxDragSpeedNormal": )" + normal + R"(, "maxDragSpeedContact": )" + contact +
               "}";
    }
};

TEST_F(ChiselOutlineTest, ReadsAValidOutlineAndItsBasePolygon) {
    folder.Write("Chisels/V.json", Asset("[[0, 0], [-0.5, -1], [0.5, -1]]", "2.5, 2, 0.75"));
    const std::optional<ChiselOutline> outline = ChiselOutline::Load("Chisels/V");
    ASSERT_TRUE(outline.has_value());
    // Exact comparison works because these values are exact in binary: -1 + 0.25 is -0.75.
    EXPECT_EQ(outline->BasePolygon(),
              (std::vector<Vector2>{{0, 0.25f}, {-0.5f, -0.75f}, {0.5f, -0.75f}}));
    EXPECT_FLOAT_EQ(outline->dragRadius, 2.5f);
    EXPECT_FLOAT_EQ(outline->maxDragSpeedNormal, 2.0f);
    EXPECT_FLOAT_EQ(outline->maxDragSpeedContact, 0.75f);
    // A missing asset gives an empty optional, not an exception; only a bad one is an error.
    EXPECT_FALSE(ChiselOutline::Load("Chisels/Missing").has_value());
}

// Points must run counterclockwise, with a left turn at each corner. From (0, 0) to (0.5, -1) to
// (-0.5, -1) the cross product of the edges is 0.5 * 0 - (-1) * (-1) = -1, a right turn, so that
// case is refused. In the collinear case the product at points[2] is 0, which is refused too. The
// outline that winds twice turns left at all six corners, 120 degrees each, so only the total of
// 720 degrees instead of 360 gives it away.
TEST_F(ChiselOutlineTest, RejectsOutlinesTheSweptHullCannotUse) {
    // Coordinates are limited both as written and after the offset is added: 999.5 + 1 = 1000.5
    // puts points[2] outside although each number alone is allowed. In the last case floats near
    // 900 are about 0.00006 apart, so 900 - 0.00001 and 900 + 0.00001 both round to 900. The two
    // lower points become equal, one is dropped, and two remain.
    const struct {
        const char* what;
        std::string contents;
        const char* expected;
    } cases[] = {
        {"two points", Asset("[[0, 0], [1, 0]]"), "at least three points, found 2"},
        {"clockwise", Asset("[[0, 0], [0.5, -1], [-0.5, -1]]"), "does not turn left"},
        {"concave", Asset("[[0, 0], [-1, -1], [0, -0.5], [1, -1]]"),
         "points[2]: the outline must be convex"},
        {"collinear", Asset("[[0, 0], [-1, -1], [0, -1], [1, -1]]"),
         "points[2]: the outline must be convex"},
        {"winds twice",
         Asset("[[1, 0], [-0.5, 0.866], [-0.5, -0.866], [1, 0], [-0.5, 0.866], [-0.5, -0.866]]"),
         "convex"},
        {"zero drag radius", Asset("[[0, 0], [-1, -1], [1, -1]]", "0, 1, 0.5"),
         "dragRadius: must be greater than 0"},
        {"negative speed", Asset("[[0, 0], [-1, -1], [1, -1]]", "1, -1, 0.5"),
         "maxDragSpeedNormal: must be greater than 0"},
        {"speed as text", Asset("[[0, 0], [-1, -1], [1, -1]]", "1, 1, \"fast\""),
         "maxDragSpeedContact: expected a number"},
        {"no drag values", R"({"points": [[0, 0], [-1, -1], [1, -1]]})",
         "missing member \"dragRadius\""},
        // Checked as the chisel uses it, with the offset added: far away, the winding sum of
        // the offset outline overflowed to NaN and passed.
        {"offset far away",
         R"({"offset": [3.4e38, 0], "points": [[0, 0], [-1, -1], [1, -1]], "dragRadius": 1,
             "maxDragSpeedNormal": 1, "maxDragSpeedContact": 0.5})",
         "offset[0]: expected a coordinate from -1000 to 1000"},
        {"point far away", Asset("[[0, 0], [-1, -1], [1001, -1]]"),
         "points[2][0]: expected a coordinate from -1000 to 1000"},
        {"offset pushes a point out",
         R"({"offset": [999.5, 0], "points": [[0, 0], [-1, -1], [1, -1]], "dragRadius": 1,
             "maxDragSpeedNormal": 1, "maxDragSpeedContact": 0.5})",
         "points[2]: lies outside -1000 to 1000 with the offset added"},
        {"collapses once offset",
         R"({"offset": [900, 0], "points": [[0, 0], [-1e-5, -1], [1e-5, -1]], "dragRadius": 1,
             "maxDragSpeedNormal": 1, "maxDragSpeedContact": 0.5})",
         "at least three points, found 2"},
    };
    for (const auto& c : cases) {
        // Every case overwrites the same asset, so the loop relies on Load reading the file anew
        // each time.
        const std::filesystem::path file = folder.Write("Chisels/Bad.json", c.contents);
        const std::string message = ErrorOf([] { (void)ChiselOutline::Load("Chisels/Bad"); });
        EXPECT_THAT(message, HasSubstr(file.string())) << c.what;
        // The expected text includes the member or the zero-based point index, so authors can find
        // the bad value; changing the wording of an error means changing it here.
        EXPECT_THAT(message, HasSubstr(c.expected)) << c.what;
    }
}

TEST_F(ChiselOutlineTest, RepeatedPointsAreDropped) {
    // A point written twice, or the first point repeated to close the ring, is a slip of
    // authoring, not a different shape: the outline is the triangle either way.
    const std::vector<Vector2> triangle{{0, 0.25f}, {-1, -0.75f}, {1, -0.75f}};
    // The lists repeat a point in the middle, at the closing end, and in both ways with the first
    // point doubled as well. A repeated point makes an edge of no length, whose turn is zero like
    // that of a collinear point, so it has to be dropped before convexity is judged.
    for (const char* points :
         {"[[0, 0], [-1, -1], [-1, -1], [1, -1]]", "[[0, 0], [-1, -1], [1, -1], [0, 0]]",
          "[[0, 0], [0, 0], [-1, -1], [1, -1], [1, -1], [0, 0]]"}) {
        folder.Write("Chisels/Repeats.json", Asset(points));
        const std::optional<ChiselOutline> outline = ChiselOutline::Load("Chisels/Repeats");
        ASSERT_TRUE(outline.has_value()) << points;
        // Compares order as well as shape: the first occurrence of the first point must remain the
        // start of the polygon.
        EXPECT_EQ(outline->BasePolygon(), triangle) << points;
    }
}

TEST(AuthoredChiselOutlines, FitTheSceneScaleWithTheCuttingEndAtThePosition) {
    const std::optional<ChiselTable> table = ChiselTable::Load("Tables/Chisels");
    // Fatal, since the loop needs the table.
    ASSERT_TRUE(table.has_value());
    for (const ChiselInfo& info : table->Entries()) {
        const std::optional<ChiselOutline> outline = ChiselOutline::Load(info.chiselOutlineAsset);
        ASSERT_TRUE(outline.has_value()) << info.name;
        const std::vector<Vector2> base = outline->BasePolygon();
        // The results are iterators into `base`, so it has to stay alive and unchanged while they
        // are used. They can be dereferenced because an outline that loads has at least three
        // points.
        auto [minX, maxX] = std::minmax_element(base.begin(), base.end(),
                                                [](Vector2 a, Vector2 b) { return a.x < b.x; });
        auto [minY, maxY] = std::minmax_element(base.begin(), base.end(),
                                                [](Vector2 a, Vector2 b) { return a.y < b.y; });
        // About 0.9 to 7.5 units across, taller than the cut it makes, tip at the position.
        EXPECT_GE(maxX->x - minX->x, 0.9f) << info.name;
        EXPECT_LE(maxX->x - minX->x, 7.5f) << info.name;
        EXPECT_GE(maxY->y - minY->y, 3.0f) << info.name;
        // The highest point, offset included, lies at y = 0, so the body hangs below the chisel's
        // position, by at least 3 units given the height check above.
        EXPECT_FLOAT_EQ(maxY->y, 0.0f) << info.name;
        // Drag tuning of a workpiece of radius 30: a finger's reach and a few units per frame.
        EXPECT_GE(outline->dragRadius, 3.0f) << info.name;
        EXPECT_LE(outline->dragRadius, 12.0f) << info.name;
        // Strictly less: the limit while touching the workpiece must be lower than the normal one,
        // which itself stays within 12.
        EXPECT_LT(outline->maxDragSpeedContact, outline->maxDragSpeedNormal) << info.name;
        EXPECT_LE(outline->maxDragSpeedNormal, 12.0f) << info.name;
    }
}

}  // namespace
}  // namespace turnery
