#pragma once
// CarvePlan: the chisel's positions, frame by frame, that carve a blank down to a target
// profile without cutting into it.
//
//   CarvePlan::Blade blade{outline.BasePolygon(), outline.maxDragSpeedNormal,
//                          outline.maxDragSpeedContact};
//   CarvePlan plan = CarvePlan::Make(pattern.TransformedPoints(), blade, CarvePlan::Lathe{},
//                                    spawn);
//   for (Vector2 p : plan.Positions()) ...   // where the chisel should be after each frame
//
// The target is the pattern's profile (x along the axis, y the distance below it). The path
// of the chisel's position is the pattern offset by the blade's outline: at every x the
// highest position at which no part of the outline's upper side rises above the target
// surface (PathHeight). The chisel is planned as a turner works, downhill from both ends: it
// travels below the wood to beyond the left end, rises to the path, follows it to the
// deepest point of the target (and a little past it), drops back below the wood, travels to
// beyond the right end and follows the path back to the deepest point, then returns to where
// it started. Moves below the wood are straight lines.
//
// Each step between two consecutive positions is a straight move of at most a fraction
// (kSpeedMargin) of the drag's limit for that frame, so the chisel follows the finger
// exactly: the contact limit after a move whose swept box may touch the wood, the normal
// limit after one that cannot. A step along the path never cuts across a bead or a corner of
// the target: the chord from one position to the next stays on or below the path at every
// sample between, and the path is sampled wherever a corner of the blade passes over a
// corner of the target, so that between neighbouring samples it bends only away from the
// wood.

#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace turnery {

class CarvePlan {
  public:
    /// A chisel as its button shows it: outline and drag limits.
    struct Blade {
        /// The cutting outline relative to the chisel's position, scene units, convex and
        /// counter-clockwise.
        std::vector<Vector2> outline;
        /// Largest move per frame while not cutting, scene units.
        float normalSpeed = 1.0f;
        /// Largest move per frame while cutting, scene units.
        float contactSpeed = 0.5f;
    };

    /// Where the blank sits on the lathe, scene units in the plane of the chisel.
    struct Lathe {
        /// Height of the lathe axis.
        float axisY = 0.0f;
        /// Ends of the blank along the axis.
        float left = -45.0f;
        float right = 45.0f;
        /// Radius of the blank.
        float radius = 30.0f;
    };

    /// Part of the drag's per-frame limit a planned step uses at most.
    static constexpr float kSpeedMargin = 0.9f;
    /// Spacing of the path's samples along the axis, scene units.
    static constexpr float kSampleStep = 0.05f;
    /// Height the path keeps below the exact offset, scene units (rounding of the cut).
    static constexpr float kClearance = 0.01f;
    /// How far each sweep runs past the deepest point, scene units.
    static constexpr float kOverlap = 1.0f;

    /// Plans the carving of `pattern` (profile points, x increasing, at least two) with
    /// `blade`, starting and ending at `start` (a place below the wood). Throws
    /// std::invalid_argument for a pattern of fewer than two points or a blade of fewer than
    /// three outline points or with a limit that is not positive.
    static CarvePlan Make(std::span<const Vector2> pattern, const Blade& blade, const Lathe& lathe,
                          Vector2 start);

    /// The chisel's position after each planned frame, the start not included.
    const std::vector<Vector2>& Positions() const { return positions_; }
    /// Where the plan starts and ends.
    Vector2 Start() const { return start_; }

    /// Highest chisel position at axis position x that keeps the outline's upper side on or
    /// below the target surface over the blank; with no wood under the blade, the height of
    /// the nearest x that has some.
    float PathHeight(float x) const;
    /// Height of the target surface at axis position x (between the pattern's ends).
    float SurfaceHeight(float x) const;
    /// Height of the upper side of `outline` at horizontal offset u from the chisel's
    /// position; none (−∞) outside the outline's x extent.
    static float TopOf(std::span<const Vector2> outline, float u);

    /// The profile the plan leaves: (x, distance below the axis) every `step` along the
    /// blank, from the chisel's outline at every planned position (the hulls between them
    /// cut at least as much).
    std::vector<Vector2> PredictedProfile(float step = 0.5f) const;
    /// The accuracy score of PredictedProfile() against the pattern.
    float PredictedAccuracy() const;

  private:
    CarvePlan() = default;
    /// Appends straight steps to `target`, each within the frame's limit.
    void MoveTo(Vector2 target);
    /// Appends steps along the path samples from index `from` to `to` (either direction).
    void Follow(const std::vector<Vector2>& samples, std::size_t from, std::size_t to);
    /// Appends one step and notes whether its swept box can touch the wood.
    void Step(Vector2 to);
    /// The drag's limit for the next step, with the margin.
    float NextLimit() const;
    bool MayTouchWood(Vector2 a, Vector2 b) const;

    std::vector<Vector2> pattern_;
    Blade blade_;
    Lathe lathe_;
    Vector2 start_{0.0f};
    Vector2 current_{0.0f};
    bool lastMoveClear_ = true;
    float outlineLeft_ = 0.0f;
    float outlineRight_ = 0.0f;
    float outlineTop_ = 0.0f;
    std::vector<Vector2> positions_;
};

}  // namespace turnery
