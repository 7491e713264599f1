#include "autoplay/CarvePlan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "geometry/AxisAccuracy.h"

namespace turnery {

namespace {

constexpr float kNone = -std::numeric_limits<float>::infinity();

/// Height of a polyline (x increasing) at x, the end values beyond its ends.
float HeightOf(const std::vector<Vector2>& line, float x) {
    if (x <= line.front().x) return line.front().y;
    if (x >= line.back().x) return line.back().y;
    const auto upper = std::upper_bound(line.begin(), line.end(), x,
                                        [](float value, const Vector2& p) { return value < p.x; });
    const Vector2 b = *upper;
    const Vector2 a = *(upper - 1);
    if (b.x <= a.x) return std::min(a.y, b.y);
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

}  // namespace

float CarvePlan::TopOf(std::span<const Vector2> outline, float u) {
    float top = kNone;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i];
        const Vector2 b = outline[(i + 1) % outline.size()];
        if (u < std::min(a.x, b.x) || u > std::max(a.x, b.x)) continue;
        const float y =
            a.x == b.x ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (u - a.x) / (b.x - a.x);
        top = std::max(top, y);
    }
    return top;
}

float CarvePlan::SurfaceHeight(float x) const { return lathe_.axisY - HeightOf(pattern_, x); }

float CarvePlan::PathHeight(float x) const {
    // Only positions with some wood under the blade are constrained; beyond, the nearest one.
    constexpr float kInside = 1e-3f;  // so that some wood lies under the blade despite rounding
    x = std::clamp(x, lathe_.left - outlineRight_ + kInside, lathe_.right - outlineLeft_ - kInside);
    const float from = std::max(lathe_.left, x + outlineLeft_);
    const float to = std::min(lathe_.right, x + outlineRight_);
    // Both the target and the outline's upper side are piecewise linear, so the tightest
    // place lies at a corner of either or at an end of the stretch under the blade.
    std::vector<float> candidates{from, to};
    for (const Vector2& p : pattern_) {
        if (p.x >= from && p.x <= to) candidates.push_back(p.x);
    }
    for (const Vector2& b : blade_.outline) {
        if (x + b.x >= from && x + b.x <= to) candidates.push_back(x + b.x);
    }
    float height = lathe_.axisY - outlineTop_;  // the drag never lifts the top above the axis
    for (float X : candidates) {
        const float top = TopOf(blade_.outline, std::clamp(X - x, outlineLeft_, outlineRight_));
        if (top == kNone) continue;
        height = std::min(height, SurfaceHeight(X) - top);
    }
    return height;
}

CarvePlan CarvePlan::Make(std::span<const Vector2> pattern, const Blade& blade, const Lathe& lathe,
                          Vector2 start) {
    if (pattern.size() < 2) throw std::invalid_argument("CarvePlan: a pattern needs two points");
    if (blade.outline.size() < 3) {
        throw std::invalid_argument("CarvePlan: a blade outline needs three points");
    }
    if (!(blade.normalSpeed > 0.0f) || !(blade.contactSpeed > 0.0f)) {
        throw std::invalid_argument("CarvePlan: the drag limits must be greater than 0");
    }
    CarvePlan plan;
    plan.pattern_.assign(pattern.begin(), pattern.end());
    plan.blade_ = blade;
    plan.lathe_ = lathe;
    plan.start_ = plan.current_ = start;
    plan.outlineLeft_ = plan.outlineRight_ = blade.outline.front().x;
    plan.outlineTop_ = blade.outline.front().y;
    for (const Vector2& b : blade.outline) {
        plan.outlineLeft_ = std::min(plan.outlineLeft_, b.x);
        plan.outlineRight_ = std::max(plan.outlineRight_, b.x);
        plan.outlineTop_ = std::max(plan.outlineTop_, b.y);
    }

    // The path, sampled from beyond the left end (the blade clear of the wood) to beyond the
    // right end.
    const float first = lathe.left - plan.outlineRight_ - 1.0f;
    const float last = lathe.right - plan.outlineLeft_ + 1.0f;
    // Between the places where a corner of the blade stands over a corner of the pattern or
    // over an end of the blank, the path's height is the least of straight lines, so a chord
    // between neighbouring samples stays under it; those places are samples too.
    std::vector<float> xs;
    for (float x = first; x < last; x += kSampleStep) xs.push_back(x);
    xs.push_back(last);
    for (const Vector2& b : blade.outline) {
        for (const Vector2& p : pattern) xs.push_back(p.x - b.x);
        xs.push_back(lathe.left - b.x);
        xs.push_back(lathe.right - b.x);
    }
    std::sort(xs.begin(), xs.end());
    std::vector<Vector2> samples;
    samples.reserve(xs.size());
    std::size_t deepest = 0;
    for (float x : xs) {
        if (x < first || x > last || (!samples.empty() && x - samples.back().x < 1e-4f)) continue;
        samples.emplace_back(x, plan.PathHeight(x) - kClearance);
        const std::size_t i = samples.size() - 1;
        if (x >= lathe.left && x <= lathe.right &&
            (samples[deepest].x < lathe.left || samples[i].y > samples[deepest].y)) {
            deepest = i;
        }
    }
    std::size_t past = deepest;
    while (past + 1 < samples.size() && samples[past].x < samples[deepest].x + kOverlap) ++past;
    std::size_t before = deepest;
    while (before > 0 && samples[before].x > samples[deepest].x - kOverlap) --before;
    const float below = std::min(start.y, lathe.axisY - lathe.radius - plan.outlineTop_ - 1.0f);

    // From the left end downhill to the deepest point and a little past it.
    plan.MoveTo({samples.front().x, below});
    plan.MoveTo(samples.front());
    plan.Follow(samples, 0, past);
    plan.MoveTo({plan.current_.x, below});
    // From the right end back to it.
    plan.MoveTo({samples.back().x, below});
    plan.MoveTo(samples.back());
    plan.Follow(samples, samples.size() - 1, before);
    plan.MoveTo({plan.current_.x, below});
    plan.MoveTo(start);
    return plan;
}

float CarvePlan::NextLimit() const {
    return kSpeedMargin * (lastMoveClear_ ? blade_.normalSpeed : blade_.contactSpeed);
}

bool CarvePlan::MayTouchWood(Vector2 a, Vector2 b) const {
    constexpr float kMargin = 0.5f;
    const float top = std::max(a.y, b.y) + outlineTop_;
    const float leftEdge = std::min(a.x, b.x) + outlineLeft_;
    const float rightEdge = std::max(a.x, b.x) + outlineRight_;
    const bool clear = top < lathe_.axisY - lathe_.radius - kMargin ||
                       rightEdge < lathe_.left - kMargin || leftEdge > lathe_.right + kMargin;
    return !clear;
}

void CarvePlan::Step(Vector2 to) {
    lastMoveClear_ = !MayTouchWood(current_, to);
    current_ = to;
    positions_.push_back(to);
}

void CarvePlan::MoveTo(Vector2 target) {
    while (current_ != target) {
        const Vector2 d = target - current_;
        const float length = glm::length(d);
        const float limit = NextLimit();
        Step(length <= limit ? target : current_ + d * (limit / length));
    }
}

void CarvePlan::Follow(const std::vector<Vector2>& samples, std::size_t from, std::size_t to) {
    const int direction = to >= from ? 1 : -1;
    std::size_t at = from;
    current_ = samples[at];  // the caller moved there
    while (at != to) {
        const float limit = NextLimit();
        std::size_t best = at;
        for (std::size_t j = at + direction;; j += direction) {
            if (glm::length(samples[j] - samples[at]) > limit) break;
            // The chord from here to sample j must not rise above the samples it passes.
            bool below = true;
            for (std::size_t k = at + direction; k != j && below; k += direction) {
                const float t = (samples[k].x - samples[at].x) / (samples[j].x - samples[at].x);
                const float chord = samples[at].y + t * (samples[j].y - samples[at].y);
                below = chord <= samples[k].y + 1e-5f;
            }
            if (!below) break;
            best = j;
            if (j == to) break;
        }
        if (best == at) {
            // A rise steeper than the limit between two neighbouring samples: straight there.
            at += direction;
            MoveTo(samples[at]);
        } else {
            at = best;
            Step(samples[at]);
        }
    }
}

std::vector<Vector2> CarvePlan::PredictedProfile(float step) const {
    // A step sweeps the outline along a straight line; the swept area is the union of the
    // outline's places along it, sampled here kSubsteps times a step.
    constexpr int kSubsteps = 8;
    std::vector<Vector2> places;
    places.reserve(positions_.size() * kSubsteps);
    Vector2 from = start_;
    for (const Vector2& to : positions_) {
        for (int k = 1; k <= kSubsteps; ++k) {
            places.push_back(from + (to - from) * (static_cast<float>(k) / kSubsteps));
        }
        from = to;
    }
    const float surface = lathe_.axisY - lathe_.radius;
    std::vector<Vector2> profile;
    for (float x = lathe_.left; x <= lathe_.right + 1e-4f; x += step) {
        float cut = surface;
        for (const Vector2& p : places) {
            if (x < p.x + outlineLeft_ || x > p.x + outlineRight_ || p.y + outlineTop_ <= cut) {
                continue;
            }
            cut = std::max(cut, p.y + TopOf(blade_.outline, x - p.x));
        }
        profile.emplace_back(x, lathe_.axisY - std::min(cut, lathe_.axisY));
    }
    return profile;
}

float CarvePlan::PredictedAccuracy() const {
    const std::vector<Vector2> profile = PredictedProfile();
    return AxisAccuracy::Measure(profile, pattern_);
}

}  // namespace turnery
