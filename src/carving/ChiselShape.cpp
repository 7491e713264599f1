/*
 * Checks and tidies chisel outlines, treated as closed loops whose last point joins the first.
 * FindOutlineFault returns the first fault it meets, and its cheap checks come first because the
 * later geometry relies on them.
 */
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
    using Kind = OutlineFault::Kind;
    const std::size_t n = outline.size();
    if (n < 3) return OutlineFault{Kind::TooFewPoints};
    if (const std::optional<std::size_t> i = FindPointOutOfRange(outline)) {
        return OutlineFault{Kind::OutOfRange, *i};
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before the remainder keeps the unsigned index from wrapping below zero; point 0
        // is compared with the last one.
        if (outline[i] == outline[(i + n - 1) % n]) return OutlineFault{Kind::RepeatedPoint, i};
    }
    // Double precision: with coordinates in range, no product or sum below can overflow.
    auto at = [&](std::size_t i) { return glm::dvec2(outline[i % n]); };
    double doubleArea = 0.0;
    double turning = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::dvec2 previous = at(i + n - 1);
        const glm::dvec2 corner = at(i);
        const glm::dvec2 next = at(i + 1);
        doubleArea += corner.x * next.y - next.x * corner.y;
        const glm::dvec2 in = corner - previous;
        const glm::dvec2 out = next - corner;
        const double turn = in.x * out.y - in.y * out.x;
        // The relative tolerance keeps authored collinear points from counting as a right turn.
        const bool turnsLeft =
            allowStraightCorners ? turn >= -1e-5 * glm::length(in) * glm::length(out) : turn > 0.0;
        if (!turnsLeft) return OutlineFault{Kind::TurnsRight, i};
        // Sums the signed angle at each corner: a simple convex loop gives 2π, a five-pointed star
        // drawn in one line gives 4π.
        turning += std::atan2(turn, glm::dot(in, out));
    }
    // A star turns left at every corner too, but its turns add up to more than one full turn.
    // Written so that a NaN fails the test rather than passing it.
    if (!(std::abs(turning - 2.0 * std::numbers::pi) <= 1e-3)) {
        return OutlineFault{Kind::WindsMoreThanOnce};
    }
    if (!(doubleArea > 0.0)) return OutlineFault{Kind::NotCounterClockwise};
    return std::nullopt;
}

std::optional<std::size_t> ChiselShape::FindPointOutOfRange(std::span<const Vector2> outline) {
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2 p = outline[i];
        // Written as a negated "in range" so that NaN, which fails every comparison, is reported
        // too.
        if (!(std::fabs(p.x) <= kMaxSceneCoordinate && std::fabs(p.y) <= kMaxSceneCoordinate)) {
            return i;
        }
    }
    return std::nullopt;
}

std::vector<Vector2> ChiselShape::WithoutRepeatedPoints(std::span<const Vector2> outline,
                                                        std::vector<std::size_t>* kept) {
    std::vector<Vector2> result;
    if (kept != nullptr) kept->clear();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // Only exact neighbours are dropped: A, A, B, A becomes A, B after the closing step below,
        // with `kept` holding 0 and 2.
        if (!result.empty() && outline[i] == result.back()) continue;
        result.push_back(outline[i]);
        if (kept != nullptr) kept->push_back(i);
    }
    // Stops at one point, so an outline of identical points leaves a single one.
    while (result.size() > 1 && result.back() == result.front()) {
        result.pop_back();
        if (kept != nullptr) kept->pop_back();
    }
    return result;
}

float ChiselShape::MaxY() const {
    // The lowest finite float, returned unchanged when there are no points.
    float maxY = -std::numeric_limits<float>::max();
    for (const Vector2& p : points) {
        const float y = p.y + offset.y;
        if (y > maxY) maxY = y;
    }
    return maxY;
}

}  // namespace turnery
