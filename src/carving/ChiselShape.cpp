#include "carving/ChiselShape.h"

#include <limits>

namespace turnery {

std::vector<Vector2> ChiselShape::OffsetPoints() const {
    std::vector<Vector2> result;
    result.reserve(points.size());
    for (const Vector2& p : points) result.push_back(p + offset);
    return result;
}

float ChiselShape::MaxY() const {
    float maxY = -std::numeric_limits<float>::max();
    for (const Vector2& p : points) {
        const float y = p.y + offset.y;
        if (y > maxY) maxY = y;
    }
    return maxY;
}

}  // namespace turnery
