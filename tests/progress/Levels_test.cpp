// The ten authored levels: each pattern fits the play scene's blank, can be carved with the
// authored chisels, rewards a piece carved along it and does not reward the uncut blank.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "carving/TurningController.h"
#include "geometry/PatternShape.h"
#include "platform/Engine.h"
#include "play/ChiselOutline.h"
#include "play/ChiselTable.h"
#include "progress/LevelCheck.h"
#include "progress/LevelManager.h"

namespace turnery {
namespace {

constexpr int kLevelCount = 10;  // the level manager's default maxLevelIndex

/// Height of a polyline at x, or none outside it.
std::optional<float> HeightAt(const std::vector<Vector2>& line, float x) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i].x <= x && x <= line[i + 1].x) {
            const float t = (x - line[i].x) / (line[i + 1].x - line[i].x);
            return line[i].y + (line[i + 1].y - line[i].y) * t;
        }
    }
    return std::nullopt;
}

/// True when the chisel, with its cutting end (highest point; the middle of a flat top) put on
/// the target outline at x, keeps out of the target's material: every point of its outline
/// lies at least as far from the axis as the target (within `tolerance`). Where this holds for
/// every x, coming in from outside along the outline carves the target exactly.
bool Fits(const std::vector<Vector2>& target, const std::vector<Vector2>& chisel, float x,
          float tolerance = 0.06f) {
    float top = chisel.front().y;
    for (Vector2 p : chisel) top = std::max(top, p.y);
    float tipX = 0.0f;
    int tips = 0;
    for (Vector2 p : chisel) {
        if (p.y == top) {
            tipX += p.x;
            ++tips;
        }
    }
    tipX /= static_cast<float>(tips);
    const float depth = *HeightAt(target, x);  // distance of the target from the axis at x
    for (std::size_t i = 0; i < chisel.size(); ++i) {
        const Vector2 a = chisel[i];
        const Vector2 b = chisel[(i + 1) % chisel.size()];
        for (int k = 0; k <= 20; ++k) {
            const Vector2 p = a + (b - a) * (static_cast<float>(k) / 20.0f);
            // Outline frame: the chisel's Y up points towards the axis.
            const float px = x + p.x - tipX;
            const float distance = depth - (p.y - top);
            const std::optional<float> surface = HeightAt(target, px);
            if (surface && distance < *surface - tolerance) return false;
        }
    }
    return true;
}

class LevelTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelTest, PatternFitsTheBlank) {
    const std::optional<PatternShape> pattern =
        PatternShape::Load(LevelManager::PatternPath(GetParam()));
    ASSERT_TRUE(pattern.has_value());
    const std::vector<Vector2> points = pattern->TransformedPoints();
    EXPECT_FLOAT_EQ(points.front().x, -0.5f * LevelCheck::kBlankWidth);
    EXPECT_FLOAT_EQ(points.back().x, 0.5f * LevelCheck::kBlankWidth);
    for (Vector2 p : points) {
        // The wood cannot grow, and a piece thinner than a tenth of the blank's radius would
        // break off.
        EXPECT_LE(p.y, LevelCheck::kBlankHeight) << p.x;
        EXPECT_GE(p.y, 0.1f * LevelCheck::kBlankHeight) << p.x;
    }
}

TEST_P(LevelTest, EveryPointOfThePatternCanBeReachedByAnAuthoredChisel) {
    const std::optional<PatternShape> pattern =
        PatternShape::Load(LevelManager::PatternPath(GetParam()));
    ASSERT_TRUE(pattern.has_value());
    const std::vector<Vector2> target = pattern->TransformedPoints();
    const std::optional<ChiselTable> chisels = ChiselTable::Load("Tables/Chisels");
    ASSERT_TRUE(chisels.has_value());
    std::vector<std::vector<Vector2>> outlines;
    for (const ChiselInfo& info : chisels->Entries()) {
        outlines.push_back(ChiselOutline::Load(info.chiselOutlineAsset)->BasePolygon());
    }
    std::vector<float> unreachable;
    for (int step = 0; step <= 600; ++step) {
        const float x = -0.5f * LevelCheck::kBlankWidth +
                        LevelCheck::kBlankWidth / 600.0f * static_cast<float>(step);
        const bool reachable =
            std::any_of(outlines.begin(), outlines.end(),
                        [&](const auto& chisel) { return Fits(target, chisel, x); });
        if (!reachable) unreachable.push_back(x);
    }
    EXPECT_TRUE(unreachable.empty())
        << unreachable.size() << " places no chisel reaches, first at x = "
        << (unreachable.empty() ? 0.0f : unreachable.front());
}

TEST_P(LevelTest, CarvingAlongThePatternScoresWellAndTheUncutBlankScoresNearlyNothing) {
    const LevelCheck::Result r = LevelCheck::Run(GetParam());
    // The play flow passes a piece above 0.2: the exact carve clears it by far, the blank
    // stays far below it.
    EXPECT_GE(r.carvedAccuracy, 0.8f);
    EXPECT_LE(r.blankAccuracy, 0.1f);
    EXPECT_TRUE(r.MeetsAuthoringRule());
    // The cut reproduces the pattern point for point.
    EXPECT_EQ(r.carvedPoints, r.patternPoints);
}

INSTANTIATE_TEST_SUITE_P(AuthoredLevels, LevelTest, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

TEST(LevelCheck, CarvingExactlyAlongAKnownPatternReproducesIt) {
    // A check of the checker: a pattern with a corner the cut must hit exactly, carved into
    // the play scene's blank, leaves the pattern's own points as the workpiece's outline.
    PatternShape pattern;
    pattern.points = {{-45, 18}, {-15, 18}, {0, 9}, {15, 18}, {45, 18}};
    Engine engine;
    auto& workpiece = engine.CreateObject("Workpiece")
                          .AddConfiguredComponent<TurningController>([](TurningController& c) {
                              c.width = LevelCheck::kBlankWidth;
                              c.height = LevelCheck::kBlankHeight;
                          });
    workpiece.ResetState();
    LevelCheck::CarveAlongPattern(workpiece, pattern);
    const std::optional<std::vector<Vector2>> carved = workpiece.Points();
    ASSERT_TRUE(carved.has_value());
    EXPECT_EQ(*carved, pattern.points);
}

}  // namespace
}  // namespace turnery
