#include "geometry/OutlineRings.h"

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

Vector2 OutlineRings::SmoothNormal(std::span<const Vector2> edge, std::size_t i) const {
    // The perpendicular of the chord between the outline's points kSmoothingLength before and
    // after this one along the outline (or the sharp corner or end met first). A wobbling hand
    // leaves bumps a tenth of a unit high and a frame's step apart, each tilting its segments
    // by several degrees: ring after ring lit brighter and darker drew them as a comb of
    // stripes, where no shape that size is there to see. Between long segments this is the
    // chord between the two neighbouring segments' points a unit away.
    const std::size_t last = edge.size() - 1;
    const float from = arcLength_[i] - kSmoothingLength;
    const float to = arcLength_[i] + kSmoothingLength;
    std::size_t j = i;
    while (j - 1 > 0 && arcLength_[j - 1] > from && sharp_[j - 1] == 0) --j;
    const float b0 = arcLength_[j - 1];
    const float b1 = arcLength_[j];
    const Vector2 before = b0 >= from
                               ? edge[j - 1]
                               : edge[j - 1] + (edge[j] - edge[j - 1]) * ((from - b0) / (b1 - b0));
    std::size_t k = i;
    while (k + 1 < last && arcLength_[k + 1] < to && sharp_[k + 1] == 0) ++k;
    const float a0 = arcLength_[k];
    const float a1 = arcLength_[k + 1];
    const Vector2 after =
        a1 <= to ? edge[k + 1] : edge[k] + (edge[k + 1] - edge[k]) * ((to - a0) / (a1 - a0));
    return MathExtension::Cross(after - before);
}

std::span<const OutlineRings::Ring> OutlineRings::Build(std::span<const Vector2> edge) {
    const std::size_t n = edge.size();
    if (n < 2) throw std::invalid_argument("an outline needs two points to be turned");
    MarkSharpCorners(edge);
    rings_.clear();
    rings_.push_back({MathExtension::CrossWithNormalization(edge[1] - edge[0]), 0, 0});
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const auto index = static_cast<std::int32_t>(i);
        if (sharp_[i] != 0) {
            rings_.push_back({MathExtension::Cross(edge[i] - edge[i - 1]), index, 0});
            rings_.push_back({MathExtension::Cross(edge[i + 1] - edge[i]), index, 1});
        } else {
            rings_.push_back({SmoothNormal(edge, i), index, 0});
        }
    }
    rings_.push_back({MathExtension::CrossWithNormalization(edge[n - 1] - edge[n - 2]),
                      static_cast<std::int32_t>(n - 1), 0});
    return rings_;
}

}  // namespace turnery
