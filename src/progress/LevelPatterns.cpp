/*
 * Sorts level numbers into authored assets and generated pieces, with IsGenerated as the one test
 * that both Load and Name follow.
 */
#include "progress/LevelPatterns.h"

#include "levels/PatternGenerator.h"
#include "progress/LevelManager.h"

namespace turnery {

bool LevelPatterns::IsGenerated(int level) { return level > PatternGenerator::kAuthoredLevels; }

std::optional<PatternShape> LevelPatterns::Load(int level) {
    // IsGenerated is false for 0 and negatives too, so without this they would be looked up as
    // authored assets.
    if (level < 1) return std::nullopt;
    if (!IsGenerated(level)) return PatternShape::Load(LevelManager::PatternPath(level));
    PatternShape shape;
    shape.points = PatternGenerator::ForLevel(level).points;
    return shape;
}

std::string LevelPatterns::Name(int level) {
    return IsGenerated(level) ? PatternGenerator::ForLevel(level).name : std::string();
}

}  // namespace turnery
