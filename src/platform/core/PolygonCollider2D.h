#pragma once
// PolygonCollider2D: a 2D collision outline. It holds the points it is given, in the object's
// local space, in order; nothing in the game collides with it yet.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace turnery {

class PolygonCollider2D : public Component {
public:
    const std::vector<Vector2>& Points() const { return points_; }
    /// Replaces the outline with a copy of the points.
    void SetPoints(std::vector<Vector2> points) { points_ = std::move(points); }

private:
    std::vector<Vector2> points_;
};

}  // namespace turnery
