#include "progress/LevelCheck.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "carving/TurningController.h"
#include "geometry/AxisAccuracy.h"
#include "platform/core/Engine.h"
#include "progress/LevelManager.h"
#include "progress/LevelPatterns.h"

namespace turnery {

IntPolygon LevelCheck::OutsidePattern(std::span<const Vector2> pattern, Vector2 position,
                                      float width, float height) {
    IntPolygon polygon;
    if (pattern.empty()) return polygon;
    // One unit of margin beyond the blank on every open side, so the cut leaves no sliver.
    constexpr float kMargin = 1.0f;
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

namespace {

/// The height of the polyline `line` (x increasing) at x, held at its end heights outside.
float HeightAt(std::span<const Vector2> line, float x) {
    if (x <= line.front().x) return line.front().y;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Vector2 a = line[i];
        const Vector2 b = line[i + 1];
        if (x > b.x) continue;
        if (b.x == a.x) return b.y;
        return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
    return line.back().y;
}

}  // namespace

void LevelCheck::CarveLeftHalf(TurningController& workpiece, const PatternShape& pattern) {
    CarveLeftPart(workpiece, pattern, 0.5f);
}

void LevelCheck::CarveLeftPart(TurningController& workpiece, const PatternShape& pattern,
                               float fraction) {
    const Vector3 local = workpiece.transform().LocalPosition();
    const std::vector<Vector2> target = pattern.TransformedPoints();
    if (target.empty() || !(fraction > 0.0f)) return;
    const float left = local.x - 0.5f * workpiece.Width();
    const float middle = left + std::min(fraction, 1.0f) * workpiece.Width();
    // The pattern line over the left half, read every kHalfCarveStep, every other vertex a
    // chisel's scallop deeper (as a real carve leaves it, and so that the clip keeps them all
    // instead of merging collinear ones).
    std::vector<Vector2> line;
    bool scallop = false;
    for (float x = left; x < middle; x += kHalfCarveStep) {
        line.emplace_back(x, HeightAt(target, x) - (scallop ? kScallopDepth : 0.0f));
        scallop = !scallop;
    }
    line.emplace_back(middle, HeightAt(target, middle));
    constexpr float kMargin = 1.0f;
    const float outside = local.y - workpiece.Height() - kMargin;
    IntPolygon polygon;
    auto add = [&polygon](float x, float profileY) {
        polygon.push_back(MathExtension::ToVector2i(Vector2(x, profileY)));
    };
    add(left - kMargin, local.y - line.front().y);
    for (const Vector2& p : line) add(p.x, local.y - p.y);
    add(middle, outside);
    add(left - kMargin, outside);
    workpiece.Clip(polygon);
}

LevelCheck::Result LevelCheck::Run(int level) {
    std::optional<PatternShape> pattern = LevelPatterns::Load(level);
    if (!pattern) {
        throw std::runtime_error("level " + std::to_string(level) + " has no pattern asset " +
                                 LevelManager::PatternPath(level));
    }
    const std::vector<Vector2> target = pattern->TransformedPoints();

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
    const std::vector<Vector2> blank = workpiece.Points().value_or(std::vector<Vector2>{});
    result.blankAccuracy = AxisAccuracy::Measure(blank, target);

    CarveLeftHalf(workpiece, *pattern);
    const std::vector<Vector2> half = workpiece.Points().value_or(std::vector<Vector2>{});
    result.halfPoints = half.size();
    result.halfAccuracy = AxisAccuracy::Measure(half, target);

    workpiece.ResetState();
    CarveAlongPattern(workpiece, *pattern);
    const std::vector<Vector2> carved = workpiece.Points().value_or(std::vector<Vector2>{});
    result.carvedPoints = carved.size();
    result.carvedAccuracy = AxisAccuracy::Measure(carved, target);
    return result;
}

}  // namespace turnery
