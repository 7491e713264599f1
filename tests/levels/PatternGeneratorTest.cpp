// The generated levels: the same number gives the same bytes, every piece stays on the blank
// within the radii a lathe can turn, every family turns up, later levels carry more detail,
// and every piece is fair by the measures of the level report: the uncut blank fails and the
// exact carve passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "geometry/AccuracyEvaluator.h"
#include "geometry/AxisAccuracy.h"
#include "levels/PatternGenerator.h"
#include "levels/ProfileBuilder.h"

namespace turnery {
namespace {

/// FNV-1a over the points' bytes: equal digests mean byte-identical patterns.
std::uint64_t Digest(const std::vector<Vector2>& points) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const Vector2& p : points) {
        unsigned char bytes[sizeof(float) * 2];
        std::memcpy(bytes, &p.x, sizeof(float));
        std::memcpy(bytes + sizeof(float), &p.y, sizeof(float));
        for (unsigned char b : bytes) h = (h ^ b) * 0x100000001b3ull;
    }
    return h;
}

/// Local maxima and minima of the radius: how many features a piece shows.
int Turns(const std::vector<Vector2>& points) {
    int turns = 0;
    int last = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float dy = points[i].y - points[i - 1].y;
        const int sign = dy > 0.05f ? 1 : (dy < -0.05f ? -1 : 0);
        if (sign != 0 && last != 0 && sign != last) ++turns;
        if (sign != 0) last = sign;
    }
    return turns;
}

struct DeterminismCase {
    int level;
    std::uint64_t digest;
};

class Determinism : public ::testing::TestWithParam<DeterminismCase> {};

TEST_P(Determinism, TheSameLevelGivesTheSameBytesHereAndOnEveryBuild) {
    const GeneratedPattern first = PatternGenerator::ForLevel(GetParam().level);
    const GeneratedPattern second = PatternGenerator::ForLevel(GetParam().level);
    ASSERT_EQ(first.points.size(), second.points.size());
    EXPECT_EQ(std::memcmp(first.points.data(), second.points.data(),
                          first.points.size() * sizeof(Vector2)),
              0);
    EXPECT_EQ(first.name, second.name);
    // The digest written down from a run of this build: another machine, compiler or the
    // browser build must draw exactly these bytes.
    EXPECT_EQ(Digest(first.points), GetParam().digest)
        << "level " << GetParam().level << " digest 0x" << std::hex << Digest(first.points);
}

INSTANTIATE_TEST_SUITE_P(Levels, Determinism,
                         ::testing::Values(DeterminismCase{11, 0x077d6f4038addb0bull},
                                           DeterminismCase{12, 0x50b9c6626725235bull},
                                           DeterminismCase{99, 0x40d28a9784f69f5bull},
                                           DeterminismCase{1000, 0x040e67f0538ef49eull},
                                           DeterminismCase{INT_MAX, 0xfbba98280f02bc0cull}),
                         [](const ::testing::TestParamInfo<DeterminismCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST(PatternGenerator, NeighbouringLevelsDiffer) {
    for (int level = 11; level < 60; ++level) {
        EXPECT_NE(Digest(PatternGenerator::ForLevel(level).points),
                  Digest(PatternGenerator::ForLevel(level + 1).points))
            << "levels " << level << " and " << level + 1;
    }
}

TEST(PatternGenerator, EveryPieceLiesOnTheBlankAndIsFairWithoutTheStandIn) {
    std::set<PieceFamily> families;
    for (int level = 11; level <= 210; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const GeneratedPattern p = PatternGenerator::ForLevel(level);
        ASSERT_GE(p.points.size(), 2u);
        EXPECT_FLOAT_EQ(p.points.front().x, -45.0f);
        EXPECT_FLOAT_EQ(p.points.back().x, 45.0f);
        for (std::size_t i = 0; i < p.points.size(); ++i) {
            EXPECT_GE(p.points[i].y, ProfileBuilder::kMinRadius - 1e-4);
            EXPECT_LE(p.points[i].y, ProfileBuilder::kMaxRadius + 1e-4);
            if (i > 0) {
                EXPECT_GE(p.points[i].x, p.points[i - 1].x);
                // No flank steeper than a chisel tip follows (rounding to thousandths aside).
                const float rise = std::fabs(p.points[i].y - p.points[i - 1].y);
                EXPECT_LE(rise, PatternGenerator::kMaxFlankSlope *
                                        (p.points[i].x - p.points[i - 1].x) + 0.005f)
                    << "at x = " << p.points[i].x;
            }
        }
        EXPECT_GE(p.attempts, 1) << "no draw passed; the stand-in was used";
        EXPECT_LE(p.blankScore, PatternGenerator::kMaxBlankScore);
        EXPECT_GE(p.exactScore, PatternGenerator::kMinExactScore);
        // The scores the generator reports are the game's measure, not a guess of its own.
        const std::vector<Vector2> blank = {{-45.0f, 30.0f}, {45.0f, 30.0f}};
        EXPECT_FLOAT_EQ(p.blankScore, AxisAccuracy::Measure(blank, p.points));
        const std::string family(PatternGenerator::FamilyName(p.family));
        EXPECT_EQ(p.name, family + " No. " + std::to_string(level));
        families.insert(p.family);
    }
    EXPECT_EQ(families.size(), 10u) << "a family never turns up in 200 levels";
}

TEST(PatternGenerator, LaterLevelsCarryMoreDetail) {
    const auto meanTurns = [](int from, int to) {
        double sum = 0.0;
        for (int level = from; level <= to; ++level) {
            sum += Turns(PatternGenerator::ForLevel(level).points);
        }
        return sum / (to - from + 1);
    };
    const double early = meanTurns(11, 60);
    const double late = meanTurns(200, 249);
    EXPECT_GT(late, early + 1.0) << "early " << early << ", late " << late;
}

TEST(PatternGenerator, LevelsBelowTheFirstGeneratedOneDrawTheFirst) {
    EXPECT_EQ(PatternGenerator::ForLevel(1).points, PatternGenerator::ForLevel(11).points);
    EXPECT_EQ(PatternGenerator::ForLevel(INT_MIN).points, PatternGenerator::ForLevel(11).points);
}

TEST(ProfileBuilder, AFlankLimitLeavesAProfileATipOfThatSlopeFitsOnEveryPoint) {
    // Each case is drawn steeper than the limit somewhere: the feet of a round bead, the rims
    // of a cove, the sharp end of an egg.
    struct Case {
        const char* what;
        ProfileBuilder builder;
    };
    std::vector<Case> cases;
    {
        ProfileBuilder b(12.0);
        b.Line(30.0, 12.0);
        b.Bead(12.0, 8.0);
        b.Line(30.0, 12.0);
        cases.push_back({"a bead", b});
    }
    {
        ProfileBuilder b(20.0);
        b.Line(30.0, 20.0);
        b.Cove(12.0, 8.0);
        b.Line(30.0, 20.0);
        cases.push_back({"a cove", b});
    }
    {
        ProfileBuilder b(6.0);
        b.Line(6.0, 6.0);
        b.Bead(60.0, 16.0, 6.0, 0.4);
        b.Line(6.0, 6.0);
        cases.push_back({"an egg", b});
    }
    constexpr double kSlope = 2.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Vector2> drawn = c.builder.Points(-45.0, 45.0, 1.5);
        const std::vector<Vector2> limited = c.builder.Points(-45.0, 45.0, 1.5, kSlope);
        ASSERT_EQ(limited.size(), drawn.size());
        double steepest = 0.0;
        for (std::size_t i = 1; i < drawn.size(); ++i) {
            steepest = std::max(steepest, std::fabs(double(drawn[i].y) - drawn[i - 1].y) /
                                              (drawn[i].x - drawn[i - 1].x));
        }
        EXPECT_GT(steepest, kSlope) << "the case is not steep enough to test the limit";
        for (std::size_t i = 0; i < limited.size(); ++i) {
            EXPECT_EQ(limited[i].x, drawn[i].x);
            // Wood is only taken off, never added.
            EXPECT_LE(limited[i].y, drawn[i].y);
            // A tip of the limit's slope put on point i clears every other point.
            for (std::size_t j = 0; j < limited.size(); ++j) {
                const double cone = limited[i].y + kSlope * std::fabs(limited[j].x - limited[i].x);
                EXPECT_LE(limited[j].y, cone + 0.01) << "tip at x = " << limited[i].x
                                                      << ", wood at x = " << limited[j].x;
            }
        }
        // Away from the steep parts nothing changes: both ends keep their radius.
        EXPECT_EQ(limited.front().y, drawn.front().y);
        EXPECT_EQ(limited.back().y, drawn.back().y);
    }
}

/// A cylinder of radius r over the blank, a point every 1.5 units as generated pieces have.
std::vector<Vector2> Cylinder(float r) {
    std::vector<Vector2> points;
    for (int i = 0; i <= 60; ++i) points.emplace_back(-45.0f + 1.5f * i, r);
    return points;
}

TEST(PatternGenerator, FairnessMeasuresTellAFairPieceFromAnUnfairOne) {
    struct Case {
        const char* what;
        std::vector<Vector2> points;
        bool blankFails;  // blank score within the rule
    };
    const std::vector<Case> cases = {
        {"a slim cylinder", Cylinder(12.0f), true},
        {"the blank itself", Cylinder(30.0f), false},
        {"a cylinder 3 under the surface", Cylinder(27.0f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PatternGenerator::BlankScore(c.points) <= PatternGenerator::kMaxBlankScore,
                  c.blankFails);
        EXPECT_GE(PatternGenerator::ExactScore(c.points), 0.95f);
    }
    // A target standing proud of the blank cannot be carved: the exact carve stops at the
    // blank's surface.
    EXPECT_LT(PatternGenerator::ExactScore(Cylinder(50.0f)), PatternGenerator::kMinExactScore);
}

}  // namespace
}  // namespace turnery
