#include "geometry/AccuracyEvaluator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "carving/TurningController.h"
#include "geometry/PatternShape.h"

namespace turnery {

namespace {

/// The segment of a polyline under an x, with the cached segment and the forward-only search
/// position of one pass.
class SegmentFinder {
  public:
    explicit SegmentFinder(std::span<const Vector2> line) : line_(line) {}

    /// The index k of the segment (k, k + 1) that brackets x, or none when the forward search
    /// runs out of segments (an outline that is not ordered by x).
    std::optional<std::size_t> Find(float x) {
        if (line_[cached_].x <= x && x <= line_[cached_ + 1].x) return cached_;
        while (search_ + 1 < line_.size()) {
            const std::size_t k = search_++;
            if (line_[k + 1].x < x || line_[k].x > x) continue;
            cached_ = k;
            return k;
        }
        return std::nullopt;
    }

  private:
    std::span<const Vector2> line_;
    std::size_t cached_ = 0;
    std::size_t search_ = 0;
};

/// Vertical distance from p to the segment (a, b) at p.x; to the segment's y span when the
/// segment is vertical, where the interpolation would divide zero by zero.
float VerticalDistance(Vector2 p, Vector2 a, Vector2 b) {
    if (a.x == b.x) {
        const float low = std::min(a.y, b.y);
        const float high = std::max(a.y, b.y);
        return p.y < low ? low - p.y : (p.y > high ? p.y - high : 0.0f);
    }
    const float y = a.y + (b.y - a.y) * (p.x - a.x) / (b.x - a.x);
    return std::fabs(p.y - y);
}

/// Adds the score of every point of `points` against the polyline `line` to `sum`.
void ScorePass(std::span<const Vector2> points, std::span<const Vector2> line, float thresold,
               float& sum) {
    const float first = line.front().x;
    const float last = line.back().x;
    SegmentFinder finder(line);
    for (const Vector2& p : points) {
        if (!(first < p.x && p.x < last)) continue;
        if (std::optional<std::size_t> k = finder.Find(p.x)) {
            sum += 1.0f - VerticalDistance(p, line[*k], line[*k + 1]) / thresold;
        }
    }
}

}  // namespace

float AccuracyEvaluator::CalculateAccuracy(std::span<const Vector2> src,
                                           std::span<const Vector2> dst, float thresold) {
    if (src.size() < 2 || dst.size() < 2) return 0.0f;
    float sum = 0.0f;
    ScorePass(src, dst, thresold, sum);
    ScorePass(dst, src, thresold, sum);
    const float count = static_cast<float>(src.size() + dst.size());
    return sum / count;
}

float AccuracyEvaluator::CalculateAccuracy(const TurningController* workpiece) {
    const std::shared_ptr<const PatternShape> pattern = PatternShape::Current();
    if (pattern == nullptr || workpiece == nullptr) return 0.0f;
    const std::optional<std::vector<Vector2>> carved = workpiece->Points();
    if (!carved) return 0.0f;
    const std::vector<Vector2> target = pattern->TransformedPoints();
    return CalculateAccuracy(*carved, target, kThresold);
}

}  // namespace turnery
