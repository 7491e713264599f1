/*
 * Measures a level's pattern by scoring one workpiece twice, first as an uncut blank and then
 * after a single cut along the pattern. Run builds the workpiece in an engine of its own,
 * OutsidePattern turns the pattern into the polygon to remove, and CarveAlongPattern applies it.
 * Both scores use the same target points and threshold, so they can be compared directly.
 */
#include "progress/LevelCheck.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "carving/TurningController.h"
#include "geometry/AccuracyEvaluator.h"
#include "platform/core/Engine.h"
#include "progress/LevelManager.h"

namespace turnery {

IntPolygon LevelCheck::OutsidePattern(std::span<const Vector2> pattern, Vector2 position,
                                      float width, float height) {
    IntPolygon polygon;
    if (pattern.empty()) return polygon;
    // One unit of margin beyond the blank on every open side, so the cut leaves no sliver.
    constexpr float kMargin = 1.0f;
    // Taking front and back as the extremes relies on the points running from left to right. A
    // blank 90 wide at x 0 with a pattern from -40 to 40 gives -46 and 46.
    const float left = std::min(pattern.front().x, position.x - 0.5f * width) - kMargin;
    const float right = std::max(pattern.back().x, position.x + 0.5f * width) + kMargin;
    const float outside = position.y - height - kMargin;
    auto add = [&polygon](float x, float profileY) {
        polygon.push_back(MathExtension::ToVector2i(Vector2(x, profileY)));
    };
    // The pattern's y is a distance from the axis; in the profile the material lies below it.
    add(left, position.y - pattern.front().y);
    for (const Vector2& p : pattern) add(p.x, position.y - p.y);
    add(right, position.y - pattern.back().y);
    // The last two corners lead back beneath the blank, from right to left. At y 0 with height 30
    // they lie at -31.
    add(right, outside);
    add(left, outside);
    return polygon;
}

void LevelCheck::CarveAlongPattern(TurningController& workpiece, const PatternShape& pattern) {
    const Vector3 local = workpiece.transform().LocalPosition();
    const std::vector<Vector2> target = pattern.TransformedPoints();
    workpiece.Clip(
        OutsidePattern(target, Vector2(local.x, local.y), workpiece.Width(), workpiece.Height()));
}

LevelCheck::Result LevelCheck::Run(int level) {
    std::optional<PatternShape> pattern = PatternShape::Load(LevelManager::PatternPath(level));
    if (!pattern) {
        throw std::runtime_error("level " + std::to_string(level) + " has no pattern asset " +
                                 LevelManager::PatternPath(level));
    }
    const std::vector<Vector2> target = pattern->TransformedPoints();

    // The workpiece below is a reference into this local engine, so only plain numbers and copied
    // points may leave the function.
    Engine engine;
    auto& workpiece = engine.CreateObject("Workpiece")
                          .AddConfiguredComponent<TurningController>([](TurningController& c) {
                              c.width = kBlankWidth;
                              c.height = kBlankHeight;
                          });
    workpiece.ResetState();

    Result result;
    result.level = level;
    result.patternPoints = target.size();
    // The uncut outline has to be copied before the carve, which changes this same workpiece. A
    // workpiece without an outline is scored as an empty list.
    const std::vector<Vector2> blank = workpiece.Points().value_or(std::vector<Vector2>{});
    result.blankAccuracy =
        AccuracyEvaluator::CalculateAccuracy(blank, target, AccuracyEvaluator::kThresold);

    CarveAlongPattern(workpiece, *pattern);
    const std::vector<Vector2> carved = workpiece.Points().value_or(std::vector<Vector2>{});
    result.carvedPoints = carved.size();
    result.carvedAccuracy =
        AccuracyEvaluator::CalculateAccuracy(carved, target, AccuracyEvaluator::kThresold);
    return result;
}

}  // namespace turnery
