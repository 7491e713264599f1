#pragma once
// BoundingBox: an axis-aligned 2D box, the quick overlap test that runs before any clipping.
//
//   BoundingBox segment(a, b);            // corners in either order
//   if (segment.Overlap(chiselBox)) ...   // inclusive: touching sides or corners count
//
// A value type, copied and never shared.

#include "platform/core/Math.h"

namespace turnery {

struct BoundingBox {
    /// Minimum corner (smallest x, smallest y), scene units.
    Vector2 pointA{0.0f};
    /// Maximum corner (largest x, largest y), scene units.
    Vector2 pointB{0.0f};

    BoundingBox() = default;
    /// The box spanned by two points given in either order.
    BoundingBox(Vector2 p1, Vector2 p2);

    /// The empty box: minimum at +max float, maximum at −max float. It overlaps nothing until
    /// a point is added.
    static BoundingBox Empty();

    /// Widens the box to include p.
    void Encapsulate(Vector2 p);

    /// True unless the boxes are apart along x or y; boxes that share only a side or a corner
    /// overlap.
    bool Overlap(const BoundingBox& other) const;
};

}  // namespace turnery
