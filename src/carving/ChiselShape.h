#pragma once
// ChiselShape: the outline of a chisel, authored per chisel template.
//
// The outline is a convex polygon in counter-clockwise order (Y up) with at least three points,
// relative to the chisel's position; `offset` is added to every point. The chisel component
// reads both once, before its first frame. FindOutlineFault tells whether an outline is one
// the swept hull can use; the chisel and the outline assets both check with it, on the outline
// as it is swept (offset added, repeated points dropped by WithoutRepeatedPoints).

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace turnery {

class ChiselShape : public Component {
  public:
    /// Why an outline cannot be swept.
    struct OutlineFault {
        enum class Kind {
            /// Fewer than three points.
            TooFewPoints,
            /// `point` is not finite or lies beyond ±kMaxSceneCoordinate.
            OutOfRange,
            /// `point` equals the point before it (the last point: the first one).
            RepeatedPoint,
            /// The outline turns right (or, without straight corners allowed, goes straight
            /// on or doubles back) at `point`: it is not convex and counter-clockwise.
            TurnsRight,
            /// Every corner turns left but the outline goes round more than once (a star).
            WindsMoreThanOnce,
            /// No area enclosed counter-clockwise (all points on one line).
            NotCounterClockwise,
        };
        Kind kind;
        /// Index of the point at fault, for OutOfRange, RepeatedPoint and TurnsRight; 0
        /// otherwise.
        std::size_t point = 0;
    };

    /// Added to every outline point, scene units.
    Vector2 offset{0.0f};
    /// The outline relative to the chisel's position, scene units: convex, counter-clockwise,
    /// at least three points.
    std::vector<Vector2> points;

    /// A new array of `points` + `offset`: the outline relative to the chisel's position.
    std::vector<Vector2> OffsetPoints() const;
    /// The largest y of OffsetPoints(); −max float for an empty outline.
    float MaxY() const;

    /// None when `outline` is a convex polygon of at least three distinct points within
    /// ±kMaxSceneCoordinate that runs once round counter-clockwise (Y up), which is what the
    /// swept hull needs; otherwise the first fault found. With `allowStraightCorners`, a point
    /// on the line through its neighbours is accepted (within a small relative tolerance);
    /// without it every corner must turn left. Computed in double precision, so no outline
    /// within range can make a sum overflow.
    static std::optional<OutlineFault> FindOutlineFault(std::span<const Vector2> outline,
                                                        bool allowStraightCorners);

    /// Index of the first point of `outline` that is not finite or lies beyond
    /// ±kMaxSceneCoordinate, or none. Check this before dropping repeated points: far out,
    /// distinct points round to equal ones.
    static std::optional<std::size_t> FindPointOutOfRange(std::span<const Vector2> outline);

    /// `outline` without the points that equal the point before them, and without trailing
    /// points that equal the first (a ring closed by repeating its start). When `kept` is
    /// given, it receives the index in `outline` of every point returned.
    static std::vector<Vector2> WithoutRepeatedPoints(std::span<const Vector2> outline,
                                                      std::vector<std::size_t>* kept = nullptr);
};

}  // namespace turnery
