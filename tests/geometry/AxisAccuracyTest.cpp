// The play flow's measure at evenly spaced points along the axis: a shape scores the same
// however many vertices draw it, a piece carved over part of its length scores by that part's
// length, vertical shoulders and undercuts read as the surface seen from outside, and the
// workpiece form.
#include "geometry/AxisAccuracy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "carving/TurningController.h"
#include "geometry/AccuracyEvaluator.h"
#include "geometry/PatternShape.h"
#include "platform/core/Engine.h"

namespace turnery {
namespace {

using Line = std::vector<Vector2>;

/// `line` with every edge cut into `parts` equal pieces.
Line Subdivided(const Line& line, int parts) {
    Line out;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        for (int k = 0; k < parts; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(parts);
            out.push_back(line[i] + (line[i + 1] - line[i]) * t);
        }
    }
    out.push_back(line.back());
    return out;
}

/// A barrel like level 2's target, 90 long.
Line Barrel() {
    Line line;
    for (int i = 0; i <= 12; ++i) {
        const float x = -45.0f + 7.5f * static_cast<float>(i);
        line.emplace_back(x, 22.5f - 10.5f * (x / 45.0f) * (x / 45.0f));
    }
    return line;
}

/// The blank's top at height 30 from x0 to x1, in `pieces` edges.
Line Flat(float x0, float x1, float y, int pieces) {
    Line line;
    for (int i = 0; i <= pieces; ++i) {
        line.emplace_back(x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(pieces), y);
    }
    return line;
}

TEST(AxisAccuracy, AShapeScoresTheSameHoweverManyVerticesDrawIt) {
    const Line target = Barrel();
    struct Case {
        const char* what;
        Line carved;
    };
    Line lower = target;
    for (Vector2& p : lower) p.y -= 3.0f;
    const Case cases[] = {
        {"the target itself", target},
        {"the target three units low", lower},
        {"the uncut blank", Flat(-45.0f, 45.0f, 30.0f, 1)},
        {"a blank longer than the target", Flat(-50.0f, 50.0f, 24.0f, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float base = AxisAccuracy::Measure(c.carved, target);
        for (int parts : {2, 7, 40}) {
            EXPECT_NEAR(AxisAccuracy::Measure(Subdivided(c.carved, parts), target), base, 1e-4f)
                << parts << " pieces an edge of the carve";
            EXPECT_NEAR(AxisAccuracy::Measure(c.carved, Subdivided(target, parts)), base, 1e-4f)
                << parts << " pieces an edge of the target";
        }
    }
}

TEST(AxisAccuracy, APieceCarvedOverALeftThirdScoresByThatThirdsLength) {
    // The left third follows the target with a vertex every half unit, as a real carve
    // leaves it; the rest is the blank's top in one long edge.
    const Line target = Barrel();
    Line partial;
    for (float x = -45.0f; x < -15.0f; x += 0.5f) {
        partial.emplace_back(x, 22.5f - 10.5f * (x / 45.0f) * (x / 45.0f));
    }
    partial.emplace_back(-15.0f, 30.0f);
    partial.emplace_back(45.0f, 30.0f);
    const float whole = AxisAccuracy::Measure(target, target);
    const float third = AxisAccuracy::Measure(partial, target);
    EXPECT_GT(whole, 0.99f);
    // Two thirds of the length stand 7.5 to 12 units off the target: they score about 0.
    EXPECT_LT(third, 0.4f);
    EXPECT_LT(third, whole - 0.5f);
    // The vertex score rewards the vertices instead: the carve's 61 close vertices outweigh
    // the two long edges.
    EXPECT_GT(AccuracyEvaluator::CalculateAccuracy(partial, target, AccuracyEvaluator::kThresold),
              0.7f);
}

TEST(AxisAccuracy, SamplesEveryQuarterUnitSoABeadRegisters) {
    // A bead one unit wide and two high on a flat target: a carve without it loses the
    // three samples on the bead, (0.1 + 0.2 + 0.1) × 2 of 162.
    const Line flat = Flat(-10.0f, 10.0f, 10.0f, 1);
    const Line bead = {{-10, 10}, {-0.5f, 10}, {0, 12}, {0.5f, 10}, {10, 10}};
    EXPECT_LT(AxisAccuracy::Measure(flat, bead), AxisAccuracy::Measure(bead, bead) - 0.004f);
    const Line samples = AxisAccuracy::Resample(bead, AxisAccuracy::kSpacing);
    ASSERT_EQ(samples.size(), 81u);
    EXPECT_FLOAT_EQ(samples[40].x, 0.0f);
    EXPECT_FLOAT_EQ(samples[40].y, 12.0f);
    EXPECT_FLOAT_EQ(samples[41].y, 11.0f);
}

TEST(AxisAccuracy, ShouldersAndUndercutsReadAsTheOutsideSurface) {
    struct Case {
        const char* what;
        Line line;
        float x;
        float y;
    };
    const Case cases[] = {
        {"a vertical shoulder on a sample", {{0, 5}, {2, 5}, {2, 9}, {4, 9}}, 2.0f, 9.0f},
        {"an undercut going back along the axis", {{0, 5}, {3, 5}, {2, 8}, {4, 8}}, 2.5f, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Line samples = AxisAccuracy::Resample(c.line, 0.5f);
        bool found = false;
        for (Vector2 s : samples) {
            if (s.x == c.x) {
                EXPECT_FLOAT_EQ(s.y, c.y);
                found = true;
            }
        }
        EXPECT_TRUE(found);
        for (std::size_t i = 1; i < samples.size(); ++i) EXPECT_LT(samples[i - 1].x, samples[i].x);
    }
}

TEST(AxisAccuracy, InputsItCannotMeasureScoreNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Line target = Barrel();
    EXPECT_EQ(AxisAccuracy::Measure(Line{}, target), 0.0f);
    EXPECT_EQ(AxisAccuracy::Measure(Line{{0, 1}}, target), 0.0f);
    EXPECT_EQ(AxisAccuracy::Measure(Line{{nan, 1}, {nan, 2}}, target), 0.0f);
    EXPECT_TRUE(AxisAccuracy::Resample(target, 0.0f).empty());
    // A line spanning far more than the sample cap widens the spacing instead of growing.
    const Line huge = {{-1e6f, 1}, {1e6f, 1}};
    EXPECT_GT(AxisAccuracy::SpacingFor(-1e6f, 1e6f), AxisAccuracy::kSpacing);
    EXPECT_LE(AxisAccuracy::Resample(huge, AxisAccuracy::SpacingFor(-1e6f, 1e6f)).size(),
              static_cast<std::size_t>(AxisAccuracy::kMaxSamples));
    EXPECT_TRUE(std::isfinite(AxisAccuracy::Measure(huge, target)));
}

TEST(AxisAccuracy, TheWorkpieceFormMeasuresItsOutlineAgainstTheCurrentPattern) {
    Engine engine;
    auto& workpiece = engine.CreateObject("Workpiece")
                          .AddConfiguredComponent<TurningController>([](TurningController& c) {
                              c.width = 90.0f;
                              c.height = 30.0f;
                          });
    workpiece.ResetState();
    PatternShape::SetCurrent(nullptr);
    EXPECT_EQ(AxisAccuracy::Measure(&workpiece), 0.0f);
    auto pattern = std::make_shared<PatternShape>();
    pattern->points = Barrel();
    PatternShape::SetCurrent(pattern);
    EXPECT_NEAR(AxisAccuracy::Measure(&workpiece),
                AxisAccuracy::Measure(*workpiece.Points(), pattern->TransformedPoints()), 1e-6f);
    EXPECT_EQ(AxisAccuracy::Measure(static_cast<const TurningController*>(nullptr)), 0.0f);
    PatternShape::SetCurrent(nullptr);
}

}  // namespace
}  // namespace turnery
