/*
 * Keeps a box as its smallest and largest corner; Overlap relies on that order.
 */
#include "carving/BoundingBox.h"

#include <limits>

namespace turnery {

BoundingBox::BoundingBox(Vector2 p1, Vector2 p2)
    : pointA(p1.x < p2.x ? p1.x : p2.x, p1.y < p2.y ? p1.y : p2.y),
      pointB(p1.x < p2.x ? p2.x : p1.x, p1.y < p2.y ? p2.y : p1.y) {}

BoundingBox BoundingBox::Empty() {
    // Inverted limits let the first point set both corners.
    constexpr float big = std::numeric_limits<float>::max();
    BoundingBox box;
    box.pointA = Vector2(big, big);
    box.pointB = Vector2(-big, -big);
    return box;
}

void BoundingBox::Encapsulate(Vector2 p) {
    if (p.x < pointA.x) pointA.x = p.x;
    if (p.y < pointA.y) pointA.y = p.y;
    // Independent tests rather than else branches, since one point may move both corners.
    if (p.x > pointB.x) pointB.x = p.x;
    if (p.y > pointB.y) pointB.y = p.y;
}

bool BoundingBox::Overlap(const BoundingBox& other) const {
    // Strict comparison: boxes meeting at x = 2 still overlap.
    if (other.pointA.x > pointB.x) return false;
    if (other.pointB.x < pointA.x) return false;
    if (other.pointB.y < pointA.y) return false;
    if (other.pointA.y > pointB.y) return false;
    return true;
}

}  // namespace turnery
