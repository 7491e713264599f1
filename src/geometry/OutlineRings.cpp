#include "geometry/OutlineRings.h"

#include <algorithm>
#include <stdexcept>

#include "carving/MathExtension.h"

namespace turnery {

void OutlineRings::MarkSharpCorners(std::span<const Vector2> edge) {
    const std::size_t n = edge.size();
    sharp_.assign(n, 0);
    arcLength_.assign(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i) {
        arcLength_[i] =
            arcLength_[i - 1] + MathExtension::NormalizeOutLength(edge[i] - edge[i - 1]);
    }
    for (std::size_t i = 1; i + 1 < n; ++i) {
        // A corner is sharp when the outline turns by more than about 41° (the cosine of the
        // turn below 0.75) over segments long enough to see.
        const Vector2 a = edge[i] - edge[i - 1];
        const Vector2 b = edge[i + 1] - edge[i];
        const float la = arcLength_[i] - arcLength_[i - 1];
        const float lb = arcLength_[i + 1] - arcLength_[i];
        sharp_[i] = glm::dot(a, b) < 0.75f * la * lb && la + lb > 0.5f ? 1 : 0;
    }
}

Vector2 OutlineRings::SmoothNormal(std::span<const Vector2> edge, std::size_t i, std::size_t back,
                                   std::size_t ahead) const {
    // The perpendicular of the chord between the outline's points kSmoothingLength before and
    // after this one along the outline (or the sharp corner or end met first). A wobbling hand
    // leaves bumps a tenth of a unit high and a frame's step apart, each tilting its segments
    // by several degrees: ring after ring lit brighter and darker drew them as a comb of
    // stripes, where no shape that size is there to see. Between long segments this is the
    // chord between the two neighbouring segments' points a unit away.
    const float from = arcLength_[i] - kSmoothingLength;
    const float to = arcLength_[i] + kSmoothingLength;
    const float b0 = arcLength_[back];
    const float b1 = arcLength_[back + 1];
    const Vector2 before =
        b0 >= from ? edge[back]
                   : edge[back] + (edge[back + 1] - edge[back]) * ((from - b0) / (b1 - b0));
    const float a0 = arcLength_[ahead - 1];
    const float a1 = arcLength_[ahead];
    const Vector2 after =
        a1 <= to ? edge[ahead]
                 : edge[ahead - 1] + (edge[ahead] - edge[ahead - 1]) * ((to - a0) / (a1 - a0));
    return MathExtension::Cross(after - before);
}

std::span<const OutlineRings::Ring> OutlineRings::Build(std::span<const Vector2> edge) {
    const std::size_t n = edge.size();
    if (n < 2) throw std::invalid_argument("an outline needs two points to be turned");
    MarkSharpCorners(edge);
    rings_.clear();
    rings_.push_back({MathExtension::CrossWithNormalization(edge[1] - edge[0]), 0, 0});
    // The ends of each inner point's window: `back`, the last point before it that is no
    // further along the outline than kSmoothingLength before it, is a sharp corner or the
    // first point; `ahead`, the first point after it that is as far as kSmoothingLength after
    // it, is a sharp corner or the last point. Both only move forward as i does, so finding
    // them takes one pass, not a walk over every point of each window; a dense outline has
    // a hundred points a unit.
    const std::size_t last = n - 1;
    std::size_t reached = 0;    // the last point at most kSmoothingLength before point i
    std::size_t lastSharp = 0;  // the last sharp corner before point i (0: none)
    std::size_t far = 1;        // the first point after i at least kSmoothingLength after it
    std::size_t nextSharp = 1;  // the first sharp corner after point i, or the last point
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const auto index = static_cast<std::int32_t>(i);
        const float from = arcLength_[i] - kSmoothingLength;
        const float to = arcLength_[i] + kSmoothingLength;
        while (reached + 1 < i && arcLength_[reached + 1] <= from) ++reached;
        if (sharp_[i - 1] != 0) lastSharp = i - 1;
        far = std::max(far, i + 1);
        while (far < last && arcLength_[far] < to) ++far;
        nextSharp = std::max(nextSharp, i + 1);
        while (nextSharp < last && sharp_[nextSharp] == 0) ++nextSharp;
        if (sharp_[i] != 0) {
            rings_.push_back({MathExtension::Cross(edge[i] - edge[i - 1]), index, 0});
            rings_.push_back({MathExtension::Cross(edge[i + 1] - edge[i]), index, 1});
        } else {
            rings_.push_back(
                {SmoothNormal(edge, i, std::max(reached, lastSharp), std::min(far, nextSharp)),
                 index, 0});
        }
    }
    rings_.push_back({MathExtension::CrossWithNormalization(edge[n - 1] - edge[n - 2]),
                      static_cast<std::int32_t>(n - 1), 0});
    return rings_;
}

}  // namespace turnery
