#pragma once
// AxisAccuracy: the play flow's score of a carved outline against the target, measured at
// evenly spaced points along the lathe axis.
//
//   float a = AxisAccuracy::Measure(carved, pattern);   // 1 is a perfect match
//   float b = AxisAccuracy::Measure(&workpiece);         // against PatternShape::Current
//
// The vertex-by-vertex score (AccuracyEvaluator) weighs an outline by how many vertices
// represent it: where the chisel went the carve leaves many vertices, where it did not the
// blank keeps a few long edges, so a piece carved over a third of its length can outscore a
// fair judgement. Here both outlines are first read at the same x positions, every kSpacing
// along the axis (a multiple of the spacing, inside each outline's own x range), and the two
// sampled outlines are then scored by AccuracyEvaluator's rule with its threshold. Every
// stretch of the axis counts by its length alone, so a shape scores the same however many
// vertices draw it, and the ends still count as the vertex score counts them: an outline that
// is longer than the other is pulled towards 0 in proportion to its extra length.
//
// Where an outline covers an x more than once (a vertical shoulder, or an undercut the chisel
// left) the sample is its greatest height there, the surface seen from outside. Segments with
// a coordinate that is not finite are left out.

#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace turnery {

class TurningController;

class AxisAccuracy {
  public:
    /// Distance between samples along the axis, outline units: a quarter of a unit, so that a
    /// bead of a unit or two gets several samples.
    static constexpr float kSpacing = 0.25f;
    /// Most samples an outline gets; a longer span widens the spacing (for both outlines).
    static constexpr int kMaxSamples = 1 << 16;

    /// The spacing used for outlines spanning `from` … `to` on the axis: kSpacing, or wider
    /// when kSpacing would give more than kMaxSamples samples.
    static float SpacingFor(float from, float to);

    /// `line` read at every multiple of `spacing` inside its x range, in increasing x: the
    /// height of the line there (its greatest where it covers that x more than once).
    /// Empty for a line of fewer than two points or a spacing that is not positive.
    static std::vector<Vector2> Resample(std::span<const Vector2> line, float spacing);

    /// The score of `carved` against `target` (outline units, x along the axis, y the
    /// distance from it): both resampled at one spacing, then scored with
    /// AccuracyEvaluator::CalculateAccuracy and `thresold`. 0 when either has fewer than two
    /// points.
    static float Measure(std::span<const Vector2> carved, std::span<const Vector2> target,
                         float thresold);
    /// Measure with AccuracyEvaluator::kThresold.
    static float Measure(std::span<const Vector2> carved, std::span<const Vector2> target);

    /// The workpiece's carved outline (Points()) against the current pattern's transformed
    /// points. 0 without a current pattern, a workpiece or an outline.
    static float Measure(const TurningController* workpiece);
};

}  // namespace turnery
