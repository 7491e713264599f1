#pragma once
// AccuracyEvaluator: how closely a carved outline matches the level's target pattern.
//
//   float a = AccuracyEvaluator::CalculateAccuracy(carved, pattern, 10.0f);
//   float b = AccuracyEvaluator::CalculateAccuracy(&workpiece);   // against PatternShape::Current
//
// The score is symmetric: every point of each outline is counted, and a point that lies
// strictly inside the other outline's x range adds 1 − |distance|/thresold, where the distance
// is vertical, to the other outline's height at that x. The result is the sum over the count:
// 1 for two outlines that lie on each other everywhere, lower as they move apart, negative
// when most points are farther than `thresold`. Points outside the other's range are counted
// but add nothing, so an outline longer than the other is pulled towards 0.
//
// Each pass finds the other outline's segment under a point with a cached segment and a search
// that only moves forward, so both outlines are expected in increasing x. Inputs that break
// this still give a defined result and never read outside the arrays: an outline of fewer
// than two points scores 0; a point for which the forward search finds no segment adds
// nothing; a point on the x of a vertical segment is measured to the segment's y span.

#include <span>

#include "platform/core/Math.h"

namespace turnery {

class TurningController;

class AccuracyEvaluator {
  public:
    /// Distance, in outline units, at which a point's score reaches 0 in the workpiece form.
    static constexpr float kThresold = 10.0f;

    /// The score of `src` against `dst` (both polylines in outline units, x increasing) with
    /// `thresold` the distance at which a point's score falls to 0. Returns 0 when either
    /// outline has fewer than two points.
    static float CalculateAccuracy(std::span<const Vector2> src, std::span<const Vector2> dst,
                                   float thresold);

    /// The score of the workpiece's carved outline (Points()) against the current pattern's
    /// transformed points with kThresold. 0 when there is no current pattern, no workpiece or
    /// no outline (the profile was cut away).
    static float CalculateAccuracy(const TurningController* workpiece);
};

}  // namespace turnery
