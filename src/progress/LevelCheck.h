#pragma once
// LevelCheck: verifies that an authored level can be won and is not won for free.
//
//   LevelCheck::Result r = LevelCheck::Run(3);
//   r.carvedAccuracy   // the score of a blank carved exactly along the level's pattern
//   r.blankAccuracy    // the score of the uncut blank
//   r.MeetsAuthoringRule()   // carved >= kMinCarvedAccuracy, blank <= kMaxBlankAccuracy
//
// The blank is the play scene's workpiece (kBlankWidth by kBlankHeight, at the origin). Carving
// "exactly along the pattern" cuts away, in one clip, the area between the blank's outer
// surface and the pattern line, as a perfect player would; the result is scored with the
// game's accuracy measure.

#include <cstddef>
#include <span>

#include "carving/MathExtension.h"
#include "geometry/PatternShape.h"
#include "platform/core/Math.h"

namespace turnery {

class TurningController;

class LevelCheck {
  public:
    /// Axial length of the play scene's blank, scene units.
    static constexpr float kBlankWidth = 90.0f;
    /// Radius of the play scene's blank (its depth below the axis), scene units.
    static constexpr float kBlankHeight = 30.0f;

    /// Least accuracy a piece carved exactly along a level's pattern must reach: well above
    /// the play flow's pass mark of 0.2.
    static constexpr float kMinCarvedAccuracy = 0.8f;
    /// Most accuracy the uncut blank may reach: well below the pass mark, so a player who
    /// never touches the wood is not paid.
    static constexpr float kMaxBlankAccuracy = 0.1f;

    struct Result {
        /// The level number.
        int level = 0;
        /// Number of points of the level's pattern.
        std::size_t patternPoints = 0;
        /// Number of points of the carved outline.
        std::size_t carvedPoints = 0;
        /// Accuracy of the blank carved along the pattern.
        float carvedAccuracy = 0.0f;
        /// Accuracy of the uncut blank.
        float blankAccuracy = 0.0f;

        /// True when the carved piece reaches kMinCarvedAccuracy and the blank stays at or
        /// below kMaxBlankAccuracy.
        bool MeetsAuthoringRule() const {
            return carvedAccuracy >= kMinCarvedAccuracy && blankAccuracy <= kMaxBlankAccuracy;
        }
    };

    /// The integer polygon (profile frame, material below the axis) covering everything
    /// outside the pattern line `pattern` (outline frame: y is the distance from the axis) of a
    /// blank of `width` by `height` around `position`: from the pattern out past the blank's
    /// outer surface and past both ends, where the pattern's end heights continue.
    static IntPolygon OutsidePattern(std::span<const Vector2> pattern, Vector2 position,
                                     float width, float height);

    /// Cuts the workpiece's profile along the pattern's transformed points in one clip.
    static void CarveAlongPattern(TurningController& workpiece, const PatternShape& pattern);

    /// Scores the pattern of `level` ("Patterns/<level>") carved and uncut. Throws
    /// std::runtime_error when the level has no pattern asset, Assets::Error when it is
    /// malformed.
    static Result Run(int level);
};

}  // namespace turnery
