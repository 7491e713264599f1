#pragma once
// OutlineRings: the rings of vertices a surface turned from an outline is built of, and the
// normal each ring takes, so that curves shade smooth and sharp corners stay crisp.
//
//   OutlineRings rings;
//   for (const OutlineRings::Ring& ring : rings.Build(outline)) { ... }
//
// The outline is (x along the axis, r away from it), first point first; the normals point
// to the left of its direction ((−dy, dx) of a step), away from the axis for an outline
// running towards +x. A corner is sharp where the outline turns by more than about 41° (the
// cosine of the turn below 0.75) between segments whose lengths sum to more than 0.5; it gets
// two rings, with the perpendiculars of the segments arriving and leaving, and no triangles
// join the second to the first. The end points take the perpendicular of their one segment
// (of unit length, zero for a segment of no length). Every other point takes the
// perpendicular of the chord between the outline's points kSmoothingLength before and after
// it along the outline (or the sharp corner or end met first): the shading follows the shape,
// not the short segments and the bumps of a tenth that a cut leaves. Those normals are not of
// unit length. Refilling reuses the storage of earlier outlines, so it allocates only when an
// outline is longer than every one before.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace turnery {

class OutlineRings {
  public:
    /// One ring of vertices.
    struct Ring {
        /// Perpendicular to the outline at the ring; not necessarily of unit length.
        Vector2 normal;
        /// Index of the outline point the ring stands at.
        std::int32_t point;
        /// 1 for the second ring of a sharp corner: no triangles join it to the ring before.
        std::int32_t crease;
    };

    /// Outline units either side of a point over which its ring's normal follows the outline.
    static constexpr float kSmoothingLength = 1.0f;

    /// The rings of `outline` (at least two points), first point first; valid until the next
    /// Build.
    std::span<const Ring> Build(std::span<const Vector2> outline);

  private:
    /// Fills sharp_ (1 at each sharp corner) and arcLength_ (the outline's length from its
    /// first point).
    void MarkSharpCorners(std::span<const Vector2> outline);
    /// The perpendicular (not of unit length) of the outline around inner point i, which is
    /// no sharp corner, over its window: from the side after point `back` to the side before
    /// point `ahead`.
    Vector2 SmoothNormal(std::span<const Vector2> outline, std::size_t i, std::size_t back,
                         std::size_t ahead) const;

    std::vector<Ring> rings_;
    std::vector<std::uint8_t> sharp_;
    std::vector<float> arcLength_;
};

}  // namespace turnery
