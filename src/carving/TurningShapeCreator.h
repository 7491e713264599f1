#pragma once
// TurningShapeCreator: generates an arch-topped outline and hands it, every frame, to the 2D
// polygon collider on its own object.
//
// The outline is `segment` + 3 points, counter-clockwise: `segment` + 1 arch points from 0° to
// (180 / `segment`) · `segment` degrees (integer step, so the arch stops short of 180° when 180
// is not a multiple of `segment`), shifted by `offset`, then the two base points (∓width/2, 0),
// which `offset` does not move. Nothing in the carving reads the collider.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace turnery {

class TurningShapeCreator : public Component {
  public:
    /// Shift of the arch points (not the base points), scene units.
    Vector2 offset{0.0f};
    /// Number of arch steps; 0 gives a single arch point. Must not be negative.
    int segment = 0;
    /// Width of the shape, scene units; the arch's radius is half of it.
    float width = 0.0f;
    /// Height of the arch's centre above the base line, scene units.
    float height = 0.0f;

    /// The outline for the current field values. Throws std::logic_error for a negative
    /// `segment`.
    std::vector<Vector2> CreatePoints() const;

  protected:
    /// Checks that the object carries a PolygonCollider2D (a configuration error otherwise).
    void OnStart() override;
    /// Replaces the collider's points with CreatePoints().
    void OnFrame() override;
};

}  // namespace turnery
