#pragma once
// PatternGenerator: the target of every level past the authored ones, a turned piece made
// from the level's number alone, and checked for fairness before it is handed out.
//
//   GeneratedPattern p = PatternGenerator::ForLevel(14);
//   p.name        // "Candlestick No. 14"
//   p.points      // the target profile: x along the axis over the blank, y the radius
//
// A piece is drawn from one of the families a turner knows (spindle, baluster, candlestick,
// vase, egg, goblet stem, pawn, king, tool handle, finial), each a sequence of features along
// the blank. Difficulty grows with the level up to a ceiling at kCeilingLevel: more detail
// features, narrower ones, deeper contrast; never a hollow narrower than kMinHollowWidth or
// steeper than kMaxHollowSlope, and no flank anywhere steeper than kMaxFlankSlope (the feet of
// beads and shoulders, the rims of coves come out as a pointed tool of that slope cuts them),
// so a chisel's tip reaches every point of the piece with its flanks and shank clear of it.
//
// Fairness: the uncut blank must score at most kMaxBlankScore and the blank carved exactly
// along the target at least kMinExactScore (the game's accuracy measure). A draw that fails
// is redrawn from the next seed, at most kMaxAttempts times; past that a plain spindle that
// meets both rules stands in. Everything is integer hashing and exact arithmetic rounded to
// thousandths, so a level is the same on every machine and in the browser build.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace turnery {

enum class PieceFamily {
    Spindle,
    Baluster,
    Candlestick,
    Vase,
    Egg,
    GobletStem,
    Pawn,
    King,
    ToolHandle,
    Finial,
};

struct GeneratedPattern {
    /// The family the piece was drawn from.
    PieceFamily family = PieceFamily::Spindle;
    /// "Candlestick No. 14": the family and the level (or the day's piece's number).
    std::string name;
    /// The target profile (outline frame: x from kLeft to kRight, y the radius).
    std::vector<Vector2> points;
    /// Draws made before one passed the fairness rules (1 when the first did); 0 when the
    /// stand-in was used.
    int attempts = 0;
    /// The uncut blank's score and the exact carve's score against the points.
    float blankScore = 0.0f;
    float exactScore = 0.0f;
};

class PatternGenerator {
  public:
    /// Levels up to this one are authored; the generator makes the ones after.
    static constexpr int kAuthoredLevels = 10;
    /// How many levels there are: the authored ones and the generated ones after them.
    static constexpr int kLevelCount = 1000000;
    /// The level from which difficulty grows no more.
    static constexpr int kCeilingLevel = 200;
    /// Ends of the blank along the axis and its radius, scene units.
    static constexpr double kLeft = -45.0;
    static constexpr double kRight = 45.0;
    static constexpr double kBlankRadius = 30.0;
    /// Fairness rules.
    static constexpr float kMaxBlankScore = 0.1f;
    static constexpr float kMinExactScore = 0.8f;
    static constexpr int kMaxAttempts = 16;
    /// Narrowest hollow, scene units: twice the widest chisel tip that cuts a curve (the
    /// square scraper's 5.4 would not fit, the round nose's 3.6 does with room).
    static constexpr double kMinHollowWidth = 4.0;
    /// Steepest hollow: depth over half-width; the spear point's flanks rise at 2.67.
    static constexpr double kMaxHollowSlope = 2.0;
    /// Steepest flank of the whole profile, radius over distance along the axis. The spear
    /// point's flanks rise 3.6 over its half-width of 1.35 (2.67) into a shank of straight
    /// sides: on a profile no steeper than that, the tip put on any point keeps every part of
    /// the tool out of the wood on both sides. The margin covers rounding to thousandths.
    static constexpr double kMaxFlankSlope = 2.5;

    /// The pattern of a generated level (n > kAuthoredLevels; smaller n are drawn as level 11).
    static GeneratedPattern ForLevel(int level);
    /// A pattern drawn from `key` (a seed of the caller's, e.g. a day) at the difficulty of
    /// `level`, named with `number`.
    static GeneratedPattern FromKey(std::uint64_t key, int level, int number);

    /// The family's name as a piece is called: "Goblet Stem".
    static std::string_view FamilyName(PieceFamily family);
    /// The uncut blank's score against `points`.
    static float BlankScore(const std::vector<Vector2>& points);
    /// The score of the blank carved exactly along `points` against them.
    static float ExactScore(const std::vector<Vector2>& points);

  private:
    static GeneratedPattern Draw(std::uint64_t key, int level, int number);
};

}  // namespace turnery
