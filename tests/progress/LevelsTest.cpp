// The ten authored levels and the generated ones up to the ceiling of difficulty: each
// pattern fits the play scene's blank, can be carved with the authored chisels, rewards a
// piece carved along it and does not reward the uncut blank.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "carving/MathExtension.h"
#include "carving/TurningController.h"
#include "game/ChiselTemplates.h"
#include "game/LatheScene.h"
#include "geometry/PatternShape.h"
#include "platform/core/Engine.h"
#include "play/ChiselOutline.h"
#include "play/ChiselTable.h"
#include "progress/LevelCheck.h"
#include "progress/LevelManager.h"
#include "progress/LevelPatterns.h"
#include "support/WorkpieceSupport.h"

namespace turnery {
namespace {

constexpr int kLevelCount = 10;  // the authored levels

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

/// The chisel's cutting end: the middle of its highest points.
Vector2 CuttingEnd(const std::vector<Vector2>& chisel) {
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
    return {tipX / static_cast<float>(tips), top};
}

/// True when the chisel, with its cutting end (highest point; the middle of a flat top) put on
/// the target outline at x, keeps out of the target's material: every point of its outline
/// lies at least as far from the axis as the target (within `tolerance`). Where this holds for
/// every x, coming in from outside along the outline carves the target exactly.
bool Fits(const std::vector<Vector2>& target, const std::vector<Vector2>& chisel, float x,
          float tolerance = 0.06f) {
    const Vector2 tip = CuttingEnd(chisel);
    const float top = tip.y;
    const float tipX = tip.x;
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

/// The play scene's blank, uncut, as the level check carves it.
TurningController& MakeBlank(Engine& engine) {
    auto& workpiece = engine.CreateObject("Workpiece")
                          .AddConfiguredComponent<TurningController>([](TurningController& c) {
                              c.width = LevelCheck::kBlankWidth;
                              c.height = LevelCheck::kBlankHeight;
                          });
    workpiece.ResetState();
    return workpiece;
}

class LevelTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelTest, PatternFitsTheBlank) {
    const std::optional<PatternShape> pattern = LevelPatterns::Load(GetParam());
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
    const std::optional<PatternShape> pattern = LevelPatterns::Load(GetParam());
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
    // Carved exactly over the left half only, with a vertex every half unit there, the piece
    // scores far below the whole carve: the measure weighs the length carved, not the
    // vertices the cut left.
    EXPECT_LE(r.halfAccuracy, r.carvedAccuracy - 0.3f);
    // A vertex every half unit over the left half's 45 units.
    EXPECT_GE(r.halfPoints, 90u);
    EXPECT_TRUE(r.MeetsAuthoringRule());
    // The cut reproduces an authored pattern point for point; a generated piece's straight
    // runs carry points between their ends, which the cut's outline does without.
    if (GetParam() <= kLevelCount) {
        EXPECT_EQ(r.carvedPoints, r.patternPoints);
    } else {
        EXPECT_LE(r.carvedPoints, r.patternPoints);
        EXPECT_GT(r.carvedPoints, r.patternPoints / 2);
    }
}

TEST_P(LevelTest, StrokesOfTheAuthoredChiselsUpToThePatternLeaveTheExactCarveAsItIs) {
    // A perfect player's strokes: at every place along the piece, every chisel comes up from
    // below the blank until its visible blade all but touches the pattern line. Each stroke's
    // swept area is the whole cutting outline, shank included; none of them may take wood that
    // the exact carve keeps, so the shank never cuts where the blade does not, and the level
    // report's exact carve is one a player can make with these tools.
    const std::optional<PatternShape> pattern = LevelPatterns::Load(GetParam());
    ASSERT_TRUE(pattern.has_value());
    const std::vector<Vector2> target = pattern->TransformedPoints();
    const std::optional<ChiselTable> chisels = ChiselTable::Load("Tables/Chisels");
    ASSERT_TRUE(chisels.has_value());

    Engine engine;
    TurningController& workpiece = MakeBlank(engine);
    LevelCheck::CarveAlongPattern(workpiece, *pattern);
    const std::vector<Vector2> exact = *workpiece.Points();

    int strokes = 0;
    for (const ChiselInfo& info : chisels->Entries()) {
        const std::vector<Vector2> outline =
            ChiselOutline::Load(info.chiselOutlineAsset)->BasePolygon();
        const std::vector<Vector2> blade =
            ChiselTemplates::BladeOutline(outline, ChiselTemplates::kBladeLength);
        const Vector2 tip = CuttingEnd(blade);
        for (int step = 0; step <= 150; ++step) {
            const float x = -0.5f * LevelCheck::kBlankWidth +
                            LevelCheck::kBlankWidth / 150.0f * static_cast<float>(step);
            // The chisel's place along the axis puts its cutting end at x. Its blade clears the
            // pattern when the cutting end is at least `reach` from the axis; the closest call
            // is at a corner of the pattern or of the blade.
            const float place = x - tip.x;
            // Pairs of a place along the axis and the same place relative to the chisel.
            std::vector<std::pair<float, float>> corners;
            for (Vector2 p : target) corners.emplace_back(p.x, p.x - place);
            for (Vector2 p : blade) corners.emplace_back(place + p.x, p.x);
            float reach = 0.0f;
            for (const auto& [along, across] : corners) {
                const std::optional<float> surface = HeightAt(target, along);
                const std::optional<float> edge = test::TopAt(blade, across);
                if (surface && edge) reach = std::max(reach, *surface + (tip.y - *edge));
            }
            const Vector2 end(place, -(reach + 0.05f) - tip.y);
            const Vector2 begin(place, -LevelCheck::kBlankHeight - 1.0f - tip.y);
            std::vector<IntPoint> swept;
            for (Vector2 p : outline) {
                swept.push_back(MathExtension::ToVector2i(p + begin));
                swept.push_back(MathExtension::ToVector2i(p + end));
            }
            workpiece.Clip(test::ConvexHull(swept));
            ++strokes;
        }
    }
    EXPECT_EQ(strokes, 151 * chisels->Count());
    const std::optional<std::vector<Vector2>> after = workpiece.Points();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(*after, exact);
}

INSTANTIATE_TEST_SUITE_P(AuthoredLevels, LevelTest, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });
// The generated levels up to the ceiling of difficulty, held to the same rules.
INSTANTIATE_TEST_SUITE_P(GeneratedLevels, LevelTest, ::testing::Range(11, 211),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

TEST(LevelCheck, TheBlankIsThePlaySceneWorkpiece) {
    // The level check cannot build the play scene (it sits below it), so it keeps the blank's
    // size itself; the two must not drift apart when the game's scale changes.
    EXPECT_EQ(LevelCheck::kBlankWidth, LatheScene::kWorkpieceWidth);
    EXPECT_EQ(LevelCheck::kBlankHeight, LatheScene::kWorkpieceHeight);
}

TEST(LevelCheck, CarvingExactlyAlongAKnownPatternReproducesIt) {
    // A check of the checker: a pattern with a corner the cut must hit exactly, carved into
    // the play scene's blank, leaves the pattern's own points as the workpiece's outline.
    PatternShape pattern;
    pattern.points = {{-45, 18}, {-15, 18}, {0, 9}, {15, 18}, {45, 18}};
    Engine engine;
    TurningController& workpiece = MakeBlank(engine);
    LevelCheck::CarveAlongPattern(workpiece, pattern);
    const std::optional<std::vector<Vector2>> carved = workpiece.Points();
    ASSERT_TRUE(carved.has_value());
    EXPECT_EQ(*carved, pattern.points);
}

}  // namespace
}  // namespace turnery
