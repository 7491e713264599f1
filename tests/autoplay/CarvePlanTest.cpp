// The carving plan: for every level and every chisel of the table it never lets the blade
// into the target, keeps every step within what the drag lets the chisel follow, comes in
// from both ends, and with the right chisel leaves a piece close to the pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "autoplay/CarvePlan.h"
#include "geometry/PatternShape.h"
#include "play/ChiselOutline.h"
#include "play/ChiselTable.h"
#include "progress/LevelPatterns.h"

namespace turnery {
namespace {

const Vector2 kStart{0.0f, -42.0f};

/// Depth of the pattern below the axis at x, by linear interpolation (x within its ends).
float DepthAt(const std::vector<Vector2>& pattern, float x) {
    for (std::size_t i = 1; i < pattern.size(); ++i) {
        if (x <= pattern[i].x) {
            const Vector2 a = pattern[i - 1];
            const Vector2 b = pattern[i];
            return b.x == a.x ? std::min(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        }
    }
    return pattern.back().y;
}

/// How far the outline rises above the target surface at the worst place along the whole
/// plan, the outline swept along each step (negative: it stays below everywhere).
float WorstIntrusion(const CarvePlan& plan, const std::vector<Vector2>& pattern,
                     const std::vector<Vector2>& outline, const CarvePlan::Lathe& lathe) {
    float left = outline.front().x;
    float right = left;
    for (const Vector2& b : outline) {
        left = std::min(left, b.x);
        right = std::max(right, b.x);
    }
    float worst = -std::numeric_limits<float>::infinity();
    Vector2 from = plan.Start();
    for (const Vector2& to : plan.Positions()) {
        for (int k = 1; k <= 16; ++k) {
            const Vector2 q = from + (to - from) * (static_cast<float>(k) / 16.0f);
            std::vector<float> xs;
            for (float X = q.x + left; X <= q.x + right; X += 0.25f) xs.push_back(X);
            for (const Vector2& p : pattern) xs.push_back(p.x);
            for (const Vector2& b : outline) xs.push_back(q.x + b.x);
            for (float X : xs) {
                if (X < lathe.left || X > lathe.right || X < q.x + left || X > q.x + right) {
                    continue;
                }
                const float top = q.y + CarvePlan::TopOf(outline, X - q.x);
                worst = std::max(worst, top - (lathe.axisY - DepthAt(pattern, X)));
            }
        }
        from = to;
    }
    return worst;
}

struct Tool {
    std::string name;
    CarvePlan::Blade blade;
};

std::vector<Tool> TableTools() {
    std::vector<Tool> tools;
    const std::optional<ChiselTable> table = ChiselTable::Load("Tables/Chisels");
    if (!table) return tools;
    for (const ChiselInfo& info : table->Entries()) {
        const std::optional<ChiselOutline> outline = ChiselOutline::Load(info.chiselOutlineAsset);
        if (!outline) continue;
        tools.push_back(
            {info.name,
             {outline->BasePolygon(), outline->maxDragSpeedNormal, outline->maxDragSpeedContact}});
    }
    return tools;
}

class CarvePlanLevel : public ::testing::TestWithParam<int> {};

TEST_P(CarvePlanLevel, EveryChiselStaysOutOfTheTargetWithinTheDragAndFromBothEnds) {
    const std::optional<PatternShape> shape = LevelPatterns::Load(GetParam());
    ASSERT_TRUE(shape);
    const std::vector<Vector2> pattern = shape->TransformedPoints();
    const std::vector<Tool> tools = TableTools();
    ASSERT_EQ(tools.size(), 5u);
    const CarvePlan::Lathe lathe;
    float best = -1.0f;
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.name);
        const CarvePlan plan = CarvePlan::Make(pattern, tool.blade, lathe, kStart);
        ASSERT_FALSE(plan.Positions().empty());
        EXPECT_EQ(plan.Positions().back(), kStart);

        EXPECT_LE(WorstIntrusion(plan, pattern, tool.blade.outline, lathe), 1e-3f);

        // The drag lets the chisel follow a step only within its limit, the contact limit
        // after a step whose swept box met the blank's box.
        float top = -std::numeric_limits<float>::infinity();
        float left = std::numeric_limits<float>::infinity();
        float right = -left;
        for (const Vector2& b : tool.blade.outline) {
            top = std::max(top, b.y);
            left = std::min(left, b.x);
            right = std::max(right, b.x);
        }
        bool afterWood = false;
        Vector2 from = plan.Start();
        for (const Vector2& to : plan.Positions()) {
            const float limit = afterWood ? tool.blade.contactSpeed : tool.blade.normalSpeed;
            ASSERT_LE(glm::length(to - from), limit + 1e-4f) << "step to " << to.x << ", " << to.y;
            afterWood = std::max(from.y, to.y) + top >= lathe.axisY - lathe.radius &&
                        std::min(from.x, to.x) + left <= lathe.right &&
                        std::max(from.x, to.x) + right >= lathe.left;
            from = to;
        }

        // It comes in beside the left end first, then beside the right end, at cutting height.
        const auto beside = [&](bool leftEnd) {
            return std::find_if(plan.Positions().begin(), plan.Positions().end(), [&](Vector2 p) {
                return p.y + top > lathe.axisY - lathe.radius &&
                       (leftEnd ? p.x + right < lathe.left : p.x + left > lathe.right);
            });
        };
        EXPECT_LT(beside(true), beside(false));
        EXPECT_NE(beside(false), plan.Positions().end());
        best = std::max(best, plan.PredictedAccuracy());
    }
    // The chisel the bot would pick leaves a piece close to the pattern.
    EXPECT_GE(best, 0.9f);
}

INSTANTIATE_TEST_SUITE_P(Levels, CarvePlanLevel, ::testing::Range(1, 11));
// Generated pieces: every one up to the ceiling of difficulty, and a few far past it.
INSTANTIATE_TEST_SUITE_P(GeneratedLevels, CarvePlanLevel, ::testing::Range(11, 211));
INSTANTIATE_TEST_SUITE_P(FarLevels, CarvePlanLevel,
                         ::testing::Values(250, 500, 1000, 99999, 1000000));

TEST(CarvePlan, PassesOverANarrowBeadWithoutCuttingThroughIt) {
    // A pointed blade that may move 5 units a frame in the wood, and a bead 6 units wide that
    // stands 12 units proud: straight steps of full length would cut through the bead.
    const CarvePlan::Blade blade{{{0, 0}, {-1, -6}, {-1, -36}, {1, -36}, {1, -6}}, 8.0f, 5.0f};
    const std::vector<Vector2> pattern{{-45, 10}, {-3, 10}, {0, 22}, {3, 10}, {45, 10}};
    const CarvePlan::Lathe lathe;
    const CarvePlan plan = CarvePlan::Make(pattern, blade, lathe, kStart);
    EXPECT_LE(WorstIntrusion(plan, pattern, blade.outline, lathe), 1e-3f);
    // The tip goes over the bead's top, so the piece keeps the bead whole.
    const bool overTheTop = std::any_of(
        plan.Positions().begin(), plan.Positions().end(),
        [](Vector2 p) { return std::abs(p.x) < 0.01f && std::abs(p.y + 22.0f) < 0.05f; });
    EXPECT_TRUE(overTheTop);
}

TEST(CarvePlan, UpperSideOfAnOutline) {
    const std::vector<Vector2> triangle{{-2, -2}, {2, -2}, {0, 0}};
    struct Case {
        float u;
        float top;
    };
    for (const Case& c :
         {Case{0.0f, 0.0f}, Case{1.0f, -1.0f}, Case{-2.0f, -2.0f}, Case{-0.5f, -0.5f}}) {
        EXPECT_FLOAT_EQ(CarvePlan::TopOf(triangle, c.u), c.top) << "u = " << c.u;
    }
    EXPECT_EQ(CarvePlan::TopOf(triangle, 2.5f), -std::numeric_limits<float>::infinity());
    // A vertical side counts with its upper end.
    const std::vector<Vector2> square{{-1, -3}, {1, -3}, {1, 0}, {-1, 0}};
    EXPECT_FLOAT_EQ(CarvePlan::TopOf(square, 1.0f), 0.0f);
}

TEST(CarvePlan, RejectsWhatItCannotPlan) {
    const CarvePlan::Blade blade{{{0, 0}, {-1, -2}, {1, -2}}, 1.0f, 0.5f};
    const std::vector<Vector2> one{{0, 10}};
    EXPECT_THROW(CarvePlan::Make(one, blade, {}, kStart), std::invalid_argument);
    const std::vector<Vector2> pattern{{-45, 10}, {45, 10}};
    EXPECT_THROW(CarvePlan::Make(pattern, {{{0, 0}, {1, -1}}, 1.0f, 0.5f}, {}, kStart),
                 std::invalid_argument);
    EXPECT_THROW(CarvePlan::Make(pattern, {blade.outline, 1.0f, 0.0f}, {}, kStart),
                 std::invalid_argument);
}

}  // namespace
}  // namespace turnery
