#include "levels/ProfileBuilder.h"

#include <algorithm>
#include <cmath>

namespace turnery {

namespace {

/// Rounds to thousandths, as the authored patterns are written.
double Thousandths(double v) { return std::round(v * 1000.0) / 1000.0; }

/// The upper half of a unit ellipse over u in [0, 1]: 0 at both ends, 1 in the middle.
double HalfEllipse(double u) {
    const double s = 2.0 * u - 1.0;
    return std::sqrt(std::max(0.0, 1.0 - s * s));
}

}  // namespace

ProfileBuilder::ProfileBuilder(double startRadius)
    : startRadius_(Clamp(startRadius)), radius_(startRadius_) {}

double ProfileBuilder::Clamp(double r) { return std::clamp(r, kMinRadius, kMaxRadius); }

void ProfileBuilder::Add(Kind kind, double width, double r1, double amount, double peak) {
    const double end = Clamp(r1);
    segments_.push_back(Segment{kind, std::max(0.0, width), radius_, end, amount, peak});
    radius_ = end;
    width_ += std::max(0.0, width);
}

void ProfileBuilder::Line(double width, double r1) { Add(Kind::Line, width, r1, 0.0); }
void ProfileBuilder::Ogee(double width, double r1) { Add(Kind::Ogee, width, r1, 0.0); }

void ProfileBuilder::Bead(double width, double height, double r1, double peak) {
    Add(Kind::Bead, width, r1 < 0.0 ? radius_ : r1, height, std::clamp(peak, 0.1, 0.9));
}

void ProfileBuilder::Cove(double width, double depth) {
    hollows_.push_back({width, depth});
    Add(Kind::Cove, width, radius_, depth);
}

void ProfileBuilder::Vee(double width, double depth) {
    hollows_.push_back({width, depth});
    Add(Kind::Vee, width, radius_, depth);
}

void ProfileBuilder::Belly(double width, double r1, double bulge) {
    Add(Kind::Belly, width, r1, bulge);
}

// A shoulder rises over a short run rather than straight up: a chisel's flank meets it the
// same way, and every x of the profile keeps one radius.
void ProfileBuilder::Step(double r1) {
    const double rise = std::fabs(Clamp(r1) - radius_);
    Add(Kind::Step, std::max(kShoulderWidth, rise / kShoulderSlope), r1, 0.0);
}

double ProfileBuilder::RadiusOf(const Segment& s, double t) {
    const double base = s.r0 + (s.r1 - s.r0) * t;
    switch (s.kind) {
        case Kind::Line:
        case Kind::Step:
            return base;
        case Kind::Ogee:
            return s.r0 + (s.r1 - s.r0) * t * t * (3.0 - 2.0 * t);
        case Kind::Bead: {
            // The peak splits the bead into two quarter-ellipses of their own widths.
            const double u =
                t < s.peak ? 0.5 * t / s.peak : 0.5 + 0.5 * (t - s.peak) / (1.0 - s.peak);
            return base + s.amount * HalfEllipse(u);
        }
        case Kind::Cove:
            return base - s.amount * HalfEllipse(t);
        case Kind::Vee:
            return base - s.amount * (1.0 - std::fabs(2.0 * t - 1.0));
        case Kind::Belly:
            return base + s.amount * 4.0 * t * (1.0 - t);
    }
    return base;
}

void ProfileBuilder::LimitSlope(const std::vector<double>& xs, std::vector<double>& rs,
                                double maxSlope) {
    // The largest profile under the drawn one whose flanks rise at most maxSlope: each radius
    // becomes the lowest of the cones of that slope standing on every point. One pass from the
    // left takes the cones of the points before, one from the right those after.
    for (std::size_t i = 1; i < rs.size(); ++i) {
        rs[i] = std::min(rs[i], rs[i - 1] + maxSlope * (xs[i] - xs[i - 1]));
    }
    for (std::size_t i = rs.size() - 1; i-- > 0;) {
        rs[i] = std::min(rs[i], rs[i + 1] + maxSlope * (xs[i + 1] - xs[i]));
    }
}

std::vector<Vector2> ProfileBuilder::Points(double left, double right, double spacing,
                                            double maxSlope) const {
    std::vector<double> xs = {left};
    std::vector<double> rs = {startRadius_};
    const double scale = width_ > 0.0 ? (right - left) / width_ : 0.0;
    double x = left;
    for (const Segment& s : segments_) {
        const double w = s.width * scale;
        if (w <= 0.0) continue;
        const int steps = std::max(s.kind == Kind::Line || s.kind == Kind::Step ? 1 : 4,
                                   static_cast<int>(std::ceil(w / spacing)));
        for (int k = 1; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            xs.push_back(k == steps ? x + w : x + w * t);
            rs.push_back(Clamp(RadiusOf(s, t)));
        }
        x += w;
    }
    // The last point ends exactly on the span's end, whatever the sum of the widths rounded to.
    xs.back() = right;
    if (maxSlope > 0.0) LimitSlope(xs, rs, maxSlope);
    std::vector<Vector2> points;
    points.reserve(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        points.emplace_back(static_cast<float>(Thousandths(xs[i])),
                            static_cast<float>(Thousandths(rs[i])));
    }
    return points;
}

}  // namespace turnery
