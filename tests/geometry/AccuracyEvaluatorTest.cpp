// The accuracy measure: the two passes with their cached forward search, the cases that decide
// a score, the guards for inputs outside its rules, and the workpiece form.
#include "geometry/AccuracyEvaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "carving/MathExtension.h"
#include "carving/TurningController.h"
#include "geometry/PatternShape.h"
#include "platform/core/Engine.h"

namespace turnery {
namespace {

using Line = std::vector<Vector2>;

float Score(const Line& src, const Line& dst) {
    return AccuracyEvaluator::CalculateAccuracy(src, dst, 10.0f);
}

TEST(AccuracyEvaluator, IdenticalOutlinesOfNPointsScoreNMinusTwoOverN) {
    // The end points of each outline lie on the ends of the other's range: counted, worth 0.
    for (int n : {2, 3, 5, 10, 41}) {
        Line line;
        for (int i = 0; i < n; ++i)
            line.emplace_back(-15.0f + 30.0f * i / (n - 1), 3.0f + (i * 7 % 5));
        EXPECT_NEAR(Score(line, line), (n - 2.0f) / n, 1e-6f) << n << " points";
    }
}

TEST(AccuracyEvaluator, APointOnAVertexScoresOneAndOthersByTheirVerticalDistance) {
    const Line dst = {{0, 2}, {4, 6}, {10, 3}};
    const Line src = {{-1, 2}, {4, 6}, {11, 3}};
    // src: its ends lie outside dst's range (0); (4, 6) is dst's vertex (1).
    // dst: (0, 2) against src's height 2.8 (0.92), (4, 6) on src's vertex (1), (10, 3) against
    // 3 + 3/7 (1 - 0.3/7).
    const float expected = (1.0f + 0.92f + 1.0f + (1.0f - 0.3f / 7.0f)) / 6.0f;
    EXPECT_NEAR(Score(src, dst), expected, 1e-6f);
    EXPECT_NEAR(Score(dst, src), expected, 1e-6f);  // symmetric
}

TEST(AccuracyEvaluator, PointsBeyondTheOtherOutlinesEndsAreCountedButAddNothing) {
    const Line pattern = {{0, 5}, {10, 5}};
    const Line carved = {{2, 5}, {8, 5}};
    // Carved lies on the pattern; pattern's ends lie outside carved's range: 2 / 4.
    EXPECT_NEAR(Score(carved, pattern), 2.0f / 4.0f, 1e-6f);
    // Two more carved points before the pattern begins only add to the count: 2 + 1 / 7
    // (the pattern's left end is now inside carved's range and on it).
    const Line longer = {{-5, 5}, {-2, 5}, {2, 5}, {8, 5}, {10, 5}};
    EXPECT_NEAR(Score(longer, pattern), 3.0f / 7.0f, 1e-6f);
}

TEST(AccuracyEvaluator, DistancesBeyondTheThresholdGoNegativeWithoutClamping) {
    const Line pattern = {{0, 2}, {1, 3}, {2, 2}, {3, 4}, {4, 3}};
    Line far = pattern;
    for (Vector2& p : far) p.y += 25.0f;
    // Six interior points, each 1 - 25/10; ten points counted.
    EXPECT_NEAR(Score(far, pattern), 6.0f * -1.5f / 10.0f, 1e-6f);
    // Exactly at the threshold a point is worth 0.
    Line atThreshold = pattern;
    for (Vector2& p : atThreshold) p.y -= 10.0f;
    EXPECT_NEAR(Score(atThreshold, pattern), 0.0f, 1e-6f);
    // The threshold scales the fall-off.
    EXPECT_NEAR(AccuracyEvaluator::CalculateAccuracy(far, pattern, 50.0f), 6.0f * 0.5f / 10.0f,
                1e-6f);
}

TEST(AccuracyEvaluator, PointsOfAVerticalStepAreComparedAtTheSameHeight) {
    const Line step = {{0, 4}, {5, 4}, {5, 8}, {10, 8}};
    const Line slope = {{0, 2}, {10, 12}};
    // Both step points at x = 5 meet the slope's height 7: 1 - 3/10 and 1 - 1/10. The slope's
    // ends are the step's ends.
    EXPECT_NEAR(Score(step, slope), (0.7f + 0.9f) / 6.0f, 1e-6f);
}

TEST(AccuracyEvaluator, CachedSegmentServesLaterPointsAndTheSearchOnlyMovesForward) {
    // Many src points fall into the same dst segment, then move on segment by segment.
    const Line dst = {{0, 0}, {10, 10}, {20, 0}, {30, 10}};
    Line src;
    for (int i = 0; i <= 30; ++i) src.emplace_back(static_cast<float>(i), 0.0f);
    float expected = 0.0f;
    for (int i = 1; i < 30; ++i) {  // src against dst's height (a zigzag)
        const float h = static_cast<float>(i % 20 <= 10 ? i % 20 : 20 - i % 20);
        expected += 1.0f - h / 10.0f;
    }
    expected += 1.0f - 0.0f + (1.0f - 10.0f / 10.0f);  // dst's two interior points on src's line
    EXPECT_NEAR(Score(src, dst), expected / 35.0f, 1e-5f);
}

// --- Inputs the measure has no rule for -------------------------------------------------

TEST(AccuracyEvaluator, OutlinesOfFewerThanTwoPointsScoreZero) {
    const Line pattern = {{0, 5}, {5, 5}, {10, 5}};
    EXPECT_EQ(Score({}, pattern), 0.0f);
    EXPECT_EQ(Score({{5, 5}}, pattern), 0.0f);
    EXPECT_EQ(Score(pattern, {{5, 5}}), 0.0f);
    EXPECT_EQ(Score({}, {}), 0.0f);
}

TEST(AccuracyEvaluator, AnOutlineOutOfOrderGivesADefinedScoreWithoutRunningOffTheEnd) {
    // dst doubles back after x = 10; src visits x = 4 and then goes back to x = 1. The forward
    // search for x = 1 finds no segment after the cached one: that point adds nothing.
    const Line dst = {{0, 5}, {2, 5}, {10, 5}, {3, 5}, {6, 5}};
    const Line src = {{-1, 5}, {4, 5}, {1, 5}, {7, 5}};
    // src: (4, 5) scores 1, (1, 5) finds no segment, the ends lie outside dst's range (0, 6).
    // dst: (0), (2), (3) lie on src's first segment, (6) on its last; (10) is outside.
    EXPECT_NEAR(Score(src, dst), 5.0f / 9.0f, 1e-6f);
}

TEST(AccuracyEvaluator, APointAtTheXOfAVerticalSegmentIsMeasuredToItsSpan) {
    // src jumps back from x = 7 to x = 4, where the search lands on dst's vertical segment
    // (4, 3)-(4, 9). The point (4, 7) lies within its span: distance 0, not 0/0.
    const Line dst = {{0, 5}, {2, 5}, {6, 5}, {9, 5}, {5, 5}, {4, 3}, {4, 9}, {12, 5}};
    const Line src = {{-1, 5}, {7, 5}, {4, 7}, {13, 5}};
    const float srcPass = 1.0f + 1.0f;
    const float dstPass = 3.0f + (1.0f - (7.0f - 2.0f * 5.0f / 9.0f - 5.0f) / 10.0f) +
                          (1.0f - (7.0f - 2.0f / 9.0f - 5.0f) / 10.0f) + 0.6f + 0.8f +
                          (1.0f - (7.0f - 16.0f / 9.0f - 5.0f) / 10.0f);
    const float score = Score(src, dst);
    EXPECT_TRUE(std::isfinite(score));
    EXPECT_NEAR(score, (srcPass + dstPass) / 12.0f, 1e-5f);

    // Below the span the distance is to its lower end: (4, 1) is 2 below (4, 3).
    const Line below = {{-1, 5}, {7, 5}, {4, 1}, {13, 5}};
    const float belowSrcPass = 1.0f + (1.0f - 2.0f / 10.0f);
    const float belowDstPass = 3.0f + (1.0f - (5.0f - (1.0f + 20.0f / 9.0f)) / 10.0f) +
                               (1.0f - (5.0f - (1.0f + 4.0f / 9.0f)) / 10.0f) + 0.8f + 0.2f +
                               (1.0f - (5.0f - (1.0f + 32.0f / 9.0f)) / 10.0f);
    EXPECT_NEAR(Score(below, dst), (belowSrcPass + belowDstPass) / 12.0f, 1e-5f);
}

// --- The workpiece form ---------------------------------------------------------------------

class WorkpieceAccuracyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        workpiece = &engine.CreateObject("Workpiece")
                         .AddConfiguredComponent<TurningController>([](TurningController& c) {
                             c.width = 30.0f;
                             c.height = 10.0f;
                         });
        workpiece->ResetState();
    }
    void TearDown() override { PatternShape::SetCurrent(nullptr); }

    static std::shared_ptr<const PatternShape> Pattern(Line points, Vector2 offset) {
        auto shape = std::make_shared<PatternShape>();
        shape->points = std::move(points);
        shape->offset = offset;
        return shape;
    }

    Engine engine;
    TurningController* workpiece = nullptr;
};

TEST_F(WorkpieceAccuracyTest, ScoresTheCarvedOutlineAgainstTheTransformedCurrentPattern) {
    PatternShape::SetCurrent(Pattern({{-20, 6}, {0, 6}, {20, 6}}, {0, 2}));
    // The blank's outline (-15, 10), (15, 10) against the pattern raised to y = 8: three points
    // inside the other's range, each 2 away (0.8), five counted.
    EXPECT_NEAR(AccuracyEvaluator::CalculateAccuracy(workpiece), 3.0f * 0.8f / 5.0f, 1e-6f);
}

TEST_F(WorkpieceAccuracyTest, NoPatternNoWorkpieceOrNoOutlineScoresZero) {
    EXPECT_EQ(AccuracyEvaluator::CalculateAccuracy(workpiece), 0.0f);  // no current pattern

    PatternShape::SetCurrent(Pattern({{-20, 6}, {0, 6}, {20, 6}}, {0, 0}));
    EXPECT_EQ(AccuracyEvaluator::CalculateAccuracy(nullptr), 0.0f);

    // Cut the whole profile away: the outline is absent.
    const IntPolygon everything = {MathExtension::ToVector2i(Vector2(-100, 100)),
                                   MathExtension::ToVector2i(Vector2(-100, -100)),
                                   MathExtension::ToVector2i(Vector2(100, -100)),
                                   MathExtension::ToVector2i(Vector2(100, 100))};
    workpiece->Clip(everything);
    ASSERT_FALSE(workpiece->Points().has_value());
    EXPECT_EQ(AccuracyEvaluator::CalculateAccuracy(workpiece), 0.0f);
}

}  // namespace
}  // namespace turnery
