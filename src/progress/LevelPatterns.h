#pragma once
// LevelPatterns: the target of any level, authored or generated, and its piece's name.
//
//   std::optional<PatternShape> p = LevelPatterns::Load(3);    // "Patterns/3"
//   std::optional<PatternShape> q = LevelPatterns::Load(14);   // made from the number
//   LevelPatterns::Name(14)                                    // "Candlestick No. 14"
//
// Levels 1 … PatternGenerator::kAuthoredLevels are the authored assets; every later level is
// drawn by the pattern generator from its number.

#include <optional>
#include <string>

#include "geometry/PatternShape.h"

namespace turnery {

class LevelPatterns {
  public:
    /// The level's pattern; none for an authored level whose asset is missing or for a level
    /// below 1. Throws Assets::Error for a malformed authored asset.
    static std::optional<PatternShape> Load(int level);
    /// The generated piece's name ("Vase No. 23"); empty for an authored level.
    static std::string Name(int level);
    /// True for the levels the generator makes.
    static bool IsGenerated(int level);
};

}  // namespace turnery
