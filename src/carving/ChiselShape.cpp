#include "carving/ChiselShape.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace turnery {

std::vector<Vector2> ChiselShape::OffsetPoints() const {
    std::vector<Vector2> result;
    result.reserve(points.size());
    for (const Vector2& p : points) result.push_back(p + offset);
    return result;
}

std::optional<ChiselShape::OutlineFault> ChiselShape::FindOutlineFault(
    std::span<const Vector2> outline, bool allowStraightCorners) {
    const std::size_t n = outline.size();
    if (n < 3) return OutlineFault{OutlineFault::Kind::TooFewPoints};
    float doubleArea = 0.0f;
    double turning = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 previous = outline[(i + n - 1) % n];
        const Vector2 corner = outline[i];
        const Vector2 next = outline[(i + 1) % n];
        doubleArea += corner.x * next.y - next.x * corner.y;
        const Vector2 in = corner - previous;
        const Vector2 out = next - corner;
        const float turn = in.x * out.y - in.y * out.x;
        // The relative tolerance keeps authored collinear points from counting as a right turn.
        const bool turnsLeft = allowStraightCorners
                                   ? turn >= -1e-5f * glm::length(in) * glm::length(out)
                                   : turn > 0.0f;
        if (!turnsLeft) return OutlineFault{OutlineFault::Kind::TurnsRight, i};
        turning += std::atan2(static_cast<double>(turn), static_cast<double>(glm::dot(in, out)));
    }
    // A star turns left at every corner too, but its turns add up to more than one full turn.
    if (std::abs(turning - 2.0 * std::numbers::pi) > 1e-3) {
        return OutlineFault{OutlineFault::Kind::WindsMoreThanOnce};
    }
    if (doubleArea <= 0.0f) return OutlineFault{OutlineFault::Kind::NotCounterClockwise};
    return std::nullopt;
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
