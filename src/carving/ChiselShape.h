#pragma once
// ChiselShape: the outline of a chisel, authored per chisel template.
//
// The outline is a convex polygon in counter-clockwise order (Y up) with at least three points,
// relative to the chisel's position; `offset` is added to every point. The chisel component
// reads both once, before its first frame.

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace turnery {

class ChiselShape : public Component {
  public:
    /// Added to every outline point, scene units.
    Vector2 offset{0.0f};
    /// The outline relative to the chisel's position, scene units: convex, counter-clockwise,
    /// at least three points.
    std::vector<Vector2> points;

    /// A new array of `points` + `offset`: the outline relative to the chisel's position.
    std::vector<Vector2> OffsetPoints() const;
    /// The largest y of OffsetPoints(); −max float for an empty outline.
    float MaxY() const;
};

}  // namespace turnery
