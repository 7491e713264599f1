/*
 * Scores two outlines by reading both as heights on one shared grid of x positions and handing the
 * two sample lists to AccuracyEvaluator. Measure takes the finite x range of each line, derives
 * one spacing from their union and resamples both with it; the workpiece form first fetches its
 * two outlines. Grid positions are whole multiples of the spacing counted from x = 0, not from an
 * outline's start, so samples of both lines fall on the same x values.
 */
#include "geometry/AxisAccuracy.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>

#include "carving/TurningController.h"
#include "geometry/AccuracyEvaluator.h"
#include "geometry/PatternShape.h"

namespace turnery {

namespace {

bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

/// The smallest and greatest finite x of `line`; none when it has no finite point.
std::optional<std::pair<float, float>> XRange(std::span<const Vector2> line) {
    std::optional<std::pair<float, float>> range;
    for (const Vector2& p : line) {
        if (!Finite(p)) continue;
        if (!range) {
            range.emplace(p.x, p.x);
        } else {
            range->first = std::min(range->first, p.x);
            range->second = std::max(range->second, p.x);
        }
    }
    return range;
}

}  // namespace

float AxisAccuracy::SpacingFor(float from, float to) {
    // Doubles keep the difference of two huge floats from overflowing. With 65535 gaps between
    // 65536 samples, a span of 32767.5 gives a spacing of 0.5, while spans up to 16383.75 keep
    // 0.25.
    const double span = std::fabs(static_cast<double>(to) - static_cast<double>(from));
    if (!std::isfinite(span)) return kSpacing;
    const double needed = span / static_cast<double>(kMaxSamples - 1);
    return static_cast<float>(std::max(static_cast<double>(kSpacing), needed));
}

std::vector<Vector2> AxisAccuracy::Resample(std::span<const Vector2> line, float spacing) {
    std::vector<Vector2> samples;
    if (line.size() < 2 || !(spacing > 0.0f)) return samples;
    const std::optional<std::pair<float, float>> range = XRange(line);
    if (!range) return samples;
    const double h = spacing;
    // For a range of 0.3 to 1.1 and h = 0.25, k runs from 2 to 4: samples at 0.5, 0.75 and 1.0.
    const double firstK = std::ceil(range->first / h);
    const double lastK = std::floor(range->second / h);
    // A line lying between two grid positions has lastK below firstK and gives no samples. The
    // upper limit bounds the allocation when a caller passes a tiny spacing.
    if (!(lastK >= firstK) || lastK - firstK >= static_cast<double>(kMaxSamples)) return samples;
    const auto count = static_cast<std::size_t>(lastK - firstK) + 1;
    constexpr float kNone = -std::numeric_limits<float>::infinity();
    std::vector<float> heights(count, kNone);

    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Vector2 a = line[i];
        const Vector2 b = line[i + 1];
        if (!Finite(a) || !Finite(b)) continue;
        const double lo = std::min(a.x, b.x);
        const double hi = std::max(a.x, b.x);
        // Clamping to firstK and lastK keeps the index into heights in bounds. Neighbouring
        // segments may both visit a shared vertex; the maximum makes that harmless.
        const double from = std::max(std::ceil(lo / h), firstK);
        const double to = std::min(std::floor(hi / h), lastK);
        for (double k = from; k <= to; k += 1.0) {
            const double x = k * h;
            float y = std::max(a.y, b.y);  // a vertical segment: its top
            if (a.x != b.x) {
                const double t = std::clamp((x - a.x) / (static_cast<double>(b.x) - a.x), 0.0, 1.0);
                y = static_cast<float>(a.y + (static_cast<double>(b.y) - a.y) * t);
            }
            float& slot = heights[static_cast<std::size_t>(k - firstK)];
            slot = std::max(slot, y);
        }
    }

    samples.reserve(count);
    for (std::size_t j = 0; j < count; ++j) {
        if (heights[j] == kNone) continue;  // not covered: a gap between broken segments
        samples.emplace_back(static_cast<float>((firstK + static_cast<double>(j)) * h),
                             heights[j]);
    }
    return samples;
}

float AxisAccuracy::Measure(std::span<const Vector2> carved, std::span<const Vector2> target,
                            float thresold) {
    if (carved.size() < 2 || target.size() < 2) return 0.0f;
    const auto a = XRange(carved);
    const auto b = XRange(target);
    if (!a || !b) return 0.0f;
    const float spacing =
        SpacingFor(std::min(a->first, b->first), std::max(a->second, b->second));
    const std::vector<Vector2> src = Resample(carved, spacing);
    const std::vector<Vector2> dst = Resample(target, spacing);
    // The samples arrive in increasing x, as the evaluator's forward search expects; fewer than
    // two on either side score 0.
    return AccuracyEvaluator::CalculateAccuracy(src, dst, thresold);
}

float AxisAccuracy::Measure(std::span<const Vector2> carved, std::span<const Vector2> target) {
    return Measure(carved, target, AccuracyEvaluator::kThresold);
}

float AxisAccuracy::Measure(const TurningController* workpiece) {
    // The local shared_ptr keeps the pattern alive while its points are read.
    const std::shared_ptr<const PatternShape> pattern = PatternShape::Current();
    if (pattern == nullptr || workpiece == nullptr) return 0.0f;
    const std::optional<std::vector<Vector2>> carved = workpiece->Points();
    if (!carved) return 0.0f;
    const std::vector<Vector2> target = pattern->TransformedPoints();
    return Measure(*carved, target);
}

}  // namespace turnery
