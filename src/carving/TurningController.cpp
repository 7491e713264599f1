#include "carving/TurningController.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/PhysicsBody.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

namespace turnery {

namespace {

using ClipperLib::cInt;

/// An integer box, bounds included.
struct IntBox {
    cInt minX, minY, maxX, maxY;
};

/// True when the box of the segment pq overlaps the box (shared sides count).
bool SegmentBoxTouches(const IntBox& box, const IntPoint& p, const IntPoint& q) {
    return std::min(p.X, q.X) <= box.maxX && std::max(p.X, q.X) >= box.minX &&
           std::min(p.Y, q.Y) <= box.maxY && std::max(p.Y, q.Y) >= box.minY;
}

/// The library's own test for three points on one line, after which it drops the middle one
/// (also when two of them coincide).
bool Collinear(const IntPoint& a, const IntPoint& b, const IntPoint& c) {
    return (a.Y - b.Y) * (b.X - c.X) == (a.X - b.X) * (b.Y - c.Y);
}

// The windowed difference (WindowedDifference), in five steps:
//   1. ScanProfile: the profile must be what the library itself would give back, since all
//      of it but the window is copied through unchanged; it also finds the sides that the
//      cut area's box, widened by kWindowMargin, reaches.
//   2. FindWindow: those sides, a few vertices more, widened to the stretch a … b whose ends
//      are its leftmost and rightmost vertices, closed above by b → right → left → a.
//   3. CollectStops / BuildStopsPolygon: see below.
//   4. Difference on the window polygon alone.
//   5. SpliceWindow: the result ring that holds the closing path gives the new stretch from a
//      to b, put back between the untouched vertices.
// Why it is exact: inside the widened box the window polygon has the same sides as the
// profile, and nothing else comes within the margin, so the library meets the same
// crossings. The library sweeps a line across its input and stops at the y of every vertex;
// between two stops it finds crossings from edge x positions rounded at the stops, so a
// crossing's rounded position can depend on a stop that a far-off vertex makes. Wherever a
// cut-area side runs close to another side, the y of every left-out vertex within reach
// becomes a stop of the windowed run too, through a thin extra clip polygon far to the right
// of everything (it removes nothing from the window polygon). Around places where the
// profile's own sides run closer than a few units the library may round differently too, so
// the profile's sides must all be well apart (ProfileSidesApart).
// Every step that cannot show its part returns false, and the cut then runs on the whole
// profile: coordinates too large, the box reaching the axis line or an end of the profile, a
// window of more than half the profile, sides too close, a result whose closing path is not
// one ring in order, a splice that would leave three vertices on a line, or a kept ring
// that would not stay on the lathe.

/// Coordinates beyond this take the library into its wide arithmetic and the checks here
/// towards overflow; such profiles are cut whole.
constexpr cInt kWindowCoordinateLimit = cInt{1} << 28;
/// Gap between the cut area's box and everything that the window leaves out or adds, in
/// integer units (1/16 scene unit).
constexpr cInt kWindowMargin = 256;
/// Vertices added to the window on each side beyond the first and last edge that the box
/// reaches.
constexpr std::size_t kWindowBuffer = 2;
/// Two edges closer than this in x (integer units) may be seen crossing by the rounding.
constexpr double kNearX = 4.0;
/// Sides of the profile at least this far apart (integer units) are at least as far apart in
/// x at every y they share, so the library's rounding of x to whole units (at most half a
/// unit each) can never see them cross or touch.
constexpr double kApartDistance = 1.5;

/// The y range over which two non-horizontal segments run closer than kNearX in x, widened by
/// 2 units; false when they never do.
bool NearRange(const IntPoint& e1, const IntPoint& e2, const IntPoint& f1, const IntPoint& f2,
               std::pair<double, double>& range) {
    if (e1.Y == e2.Y || f1.Y == f2.Y) return false;  // horizontals meet others only at stops
    double lo = static_cast<double>(std::max(std::min(e1.Y, e2.Y), std::min(f1.Y, f2.Y)));
    double hi = static_cast<double>(std::min(std::max(e1.Y, e2.Y), std::max(f1.Y, f2.Y)));
    if (lo > hi) return false;
    const double de = static_cast<double>(e2.X - e1.X) / static_cast<double>(e2.Y - e1.Y);
    const double df = static_cast<double>(f2.X - f1.X) / static_cast<double>(f2.Y - f1.Y);
    // x(e) − x(f) at y is d0 + s·y.
    const double s = de - df;
    const double d0 = (static_cast<double>(e1.X) - de * static_cast<double>(e1.Y)) -
                      (static_cast<double>(f1.X) - df * static_cast<double>(f1.Y));
    if (std::fabs(s) < 1e-12) {
        const double atLo = d0 + s * lo, atHi = d0 + s * hi;
        if ((atLo > kNearX && atHi > kNearX) || (atLo < -kNearX && atHi < -kNearX)) return false;
    } else {
        double y1 = (-kNearX - d0) / s, y2 = (kNearX - d0) / s;
        if (y1 > y2) std::swap(y1, y2);
        lo = std::max(lo, y1);
        hi = std::min(hi, y2);
        if (lo > hi) return false;
    }
    range = {lo - 2.0, hi + 2.0};
    return true;
}

/// True when the segments p1p2 and q1q2 come closer than `limit` (they cross or an end of
/// one is that close to the other). Coordinates within kWindowCoordinateLimit.
bool SegmentsNear(const IntPoint& p1, const IntPoint& p2, const IntPoint& q1, const IntPoint& q2,
                  double limit) {
    auto side = [](const IntPoint& o, const IntPoint& a, const IntPoint& b) {
        const cInt c = (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
        return (c > 0) - (c < 0);
    };
    if (side(p1, p2, q1) * side(p1, p2, q2) <= 0 && side(q1, q2, p1) * side(q1, q2, p2) <= 0) {
        const bool apartX = std::max(p1.X, p2.X) < std::min(q1.X, q2.X) ||
                            std::max(q1.X, q2.X) < std::min(p1.X, p2.X);
        const bool apartY = std::max(p1.Y, p2.Y) < std::min(q1.Y, q2.Y) ||
                            std::max(q1.Y, q2.Y) < std::min(p1.Y, p2.Y);
        if (!apartX && !apartY) return true;  // they touch or cross
    }
    auto near = [limit](const IntPoint& v, const IntPoint& a, const IntPoint& b) {
        const double dx = static_cast<double>(b.X - a.X), dy = static_cast<double>(b.Y - a.Y);
        const double vx = static_cast<double>(v.X - a.X), vy = static_cast<double>(v.Y - a.Y);
        const double len2 = dx * dx + dy * dy;
        const double t = len2 > 0.0 ? std::clamp((vx * dx + vy * dy) / len2, 0.0, 1.0) : 0.0;
        const double ex = vx - t * dx, ey = vy - t * dy;
        return ex * ex + ey * ey < limit * limit;
    };
    return near(p1, q1, q2) || near(p2, q1, q2) || near(q1, p1, p2) || near(q2, p1, p2);
}

/// The library's difference subject − clip (with `extraClips` added as clip paths), both
/// under the non-zero rule, into `result`; false when it fails. Throws what the library
/// throws.
bool Difference(const IntPolygon& subject, const IntPolygon& clip,
                const ClipperLib::Paths& extraClips, ClipperLib::Paths& result) {
    ClipperLib::Clipper clipper;
    clipper.AddPath(subject, ClipperLib::ptSubject, true);
    clipper.AddPath(clip, ClipperLib::ptClip, true);
    for (const IntPolygon& extra : extraClips) clipper.AddPath(extra, ClipperLib::ptClip, true);
    return clipper.Execute(ClipperLib::ctDifference, result, ClipperLib::pftNonZero,
                           ClipperLib::pftNonZero);
}

/// True when both coordinates of v are within kWindowCoordinateLimit.
bool WithinLimit(const IntPoint& v) {
    return std::abs(v.X) <= kWindowCoordinateLimit && std::abs(v.Y) <= kWindowCoordinateLimit;
}

/// The box of the cut area, or none when a vertex is beyond kWindowCoordinateLimit.
std::optional<IntBox> AreaBox(const IntPolygon& clip) {
    IntBox area{clip[0].X, clip[0].Y, clip[0].X, clip[0].Y};
    for (const IntPoint& q : clip) {
        if (!WithinLimit(q)) return std::nullopt;
        area = {std::min(area.minX, q.X), std::min(area.minY, q.Y), std::max(area.maxX, q.X),
                std::max(area.maxY, q.Y)};
    }
    return area;
}

/// True when the profile can be copied around a window as it is, that is when it is what the
/// library would give back: every vertex within kWindowCoordinateLimit, none above vertex 0
/// (nor level with it further left), no repeated vertices and no three on a line (the library
/// would merge them). The same pass finds the first and the last side i (vertex i to i+1)
/// whose box reaches `box` (first stays n when none does) and the profile's greatest x.
bool ScanProfile(const IntPolygon& p, const IntBox& box, std::size_t& first, std::size_t& last,
                 cInt& maxX) {
    const std::size_t n = p.size();
    first = n;
    last = 0;
    maxX = p[0].X;
    for (std::size_t i = 0; i < n; ++i) {
        const IntPoint& v = p[i];
        const IntPoint& next = p[i + 1 == n ? 0 : i + 1];
        const IntPoint& prev = p[i == 0 ? n - 1 : i - 1];
        if (!WithinLimit(v)) return false;
        if (v.Y > p[0].Y || (v.Y == p[0].Y && v.X < p[0].X) || Collinear(prev, v, next)) {
            return false;
        }
        maxX = std::max(maxX, v.X);
        if (SegmentBoxTouches(box, v, next)) {
            if (first == n) first = i;
            last = i;
        }
    }
    return true;
}

/// The stretch of the profile handed to the library: vertices a … b, closed into a polygon
/// by the path b → right → left → a above everything the cut can reach.
struct Window {
    std::size_t a = 0, b = 0;
    IntPoint left, right;
};

/// Finds the window around sides first … last and writes its closed polygon into `subject`.
/// The stretch gets kWindowBuffer more vertices on each side and is then widened until a is
/// its leftmost and b its rightmost vertex, so that the closing path meets the stretch only
/// at its two ends. False when the window would reach an end of the profile, hold more than
/// half of it, have its closing path touch `box` or make three vertices collinear, or not be
/// positively oriented.
bool FindWindow(const IntPolygon& p, std::size_t first, std::size_t last, const IntBox& box,
                Window& w, IntPolygon& subject) {
    const std::size_t n = p.size();
    const std::size_t maxWindow = n / 2;
    std::size_t a = first >= kWindowBuffer ? first - kWindowBuffer : 0;
    std::size_t b = std::min(last + 1 + kWindowBuffer, n - 1);
    cInt minX = p[a].X, maxX = p[a].X, maxY = p[a].Y;
    auto include = [&](const IntPoint& v) {
        minX = std::min(minX, v.X);
        maxX = std::max(maxX, v.X);
        maxY = std::max(maxY, v.Y);
    };
    for (std::size_t i = a; i <= b; ++i) include(p[i]);
    while (p[a].X > minX || p[b].X < maxX) {
        if (p[a].X > minX) {
            if (a == 0) return false;
            include(p[--a]);
        } else {
            if (b == n - 1) return false;
            include(p[++b]);
        }
        if (b - a + 1 > maxWindow) return false;
    }
    if (b - a + 1 > maxWindow) return false;

    const cInt top = std::max(maxY, box.maxY) + kWindowMargin;
    w.a = a;
    w.b = b;
    w.right = IntPoint(p[b].X + kWindowMargin, top);
    w.left = IntPoint(p[a].X - kWindowMargin, top);
    if (SegmentBoxTouches(box, p[b], w.right) || SegmentBoxTouches(box, w.left, p[a])) {
        return false;
    }
    if (Collinear(p[b - 1], p[b], w.right) || Collinear(w.right, w.left, p[a]) ||
        Collinear(w.left, p[a], p[a + 1])) {
        return false;
    }
    subject.assign(p.begin() + static_cast<std::ptrdiff_t>(a),
                   p.begin() + static_cast<std::ptrdiff_t>(b) + 1);
    subject.push_back(w.right);
    subject.push_back(w.left);
    return ClipperLib::Area(subject) > 0.0;
}

/// Fills `levels` (sorted, distinct) with the y of every vertex outside the window that lies
/// within reach of a place where a cut-area side runs close to a window side or to another
/// cut-area side; `ranges` is scratch.
void CollectStops(const IntPolygon& p, const Window& w, const IntPolygon& clip,
                  std::vector<std::pair<double, double>>& ranges, std::vector<cInt>& levels) {
    ranges.clear();
    levels.clear();
    const std::size_t m = clip.size();
    std::pair<double, double> range;
    for (std::size_t j = 0; j < m; ++j) {
        const IntPoint& f1 = clip[j];
        const IntPoint& f2 = clip[j + 1 == m ? 0 : j + 1];
        const IntBox near{std::min(f1.X, f2.X) - 8, std::min(f1.Y, f2.Y), std::max(f1.X, f2.X) + 8,
                          std::max(f1.Y, f2.Y)};
        for (std::size_t i = w.a; i < w.b; ++i) {
            if (SegmentBoxTouches(near, p[i], p[i + 1]) &&
                NearRange(p[i], p[i + 1], f1, f2, range)) {
                ranges.push_back(range);
            }
        }
        for (std::size_t k = j + 2; k < m; ++k) {
            if (j == 0 && k == m - 1) continue;  // neighbours share a vertex
            if (NearRange(clip[k], clip[k + 1 == m ? 0 : k + 1], f1, f2, range)) {
                ranges.push_back(range);
            }
        }
    }
    if (ranges.empty()) return;

    // Merge overlapping ranges, then look every left-out vertex's y up among them.
    std::sort(ranges.begin(), ranges.end());
    std::size_t merged = 0;
    for (const auto& r : ranges) {
        if (merged > 0 && r.first <= ranges[merged - 1].second) {
            ranges[merged - 1].second = std::max(ranges[merged - 1].second, r.second);
        } else {
            ranges[merged++] = r;
        }
    }
    ranges.resize(merged);
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (i >= w.a && i <= w.b) continue;
        const double y = static_cast<double>(p[i].Y);
        auto it = std::upper_bound(
            ranges.begin(), ranges.end(), y,
            [](double value, const std::pair<double, double>& r) { return value < r.first; });
        if (it != ranges.begin() && y <= std::prev(it)->second) levels.push_back(p[i].Y);
    }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
}

/// A thin clip polygon at x = `x`, right of everything, with a vertex at every level (so each
/// becomes a stop of the library's sweep) and nothing of the window inside it: a zigzag down
/// through the levels (x alternating by one unit, so no three vertices lie on a line) and a
/// straight side back up, both ends beyond the cut area's y range.
void BuildStopsPolygon(const std::vector<cInt>& levels, cInt x, const IntBox& area,
                       IntPolygon& stops) {
    stops.clear();
    const cInt yLow = area.minY - 64, yHigh = area.maxY + 64;
    stops.emplace_back(x + 64, yLow);
    stops.emplace_back(x + 64, yHigh);
    stops.emplace_back(x, yHigh);
    cInt t = 1;
    for (auto it = levels.rbegin(); it != levels.rend(); ++it, ++t) {
        stops.emplace_back(x + (t & 1), *it);
    }
    stops.emplace_back(x + (t & 1), yLow);
}

/// Finds in `result` the one outer ring that holds the window's closing path, in order, and
/// writes the profile with the window's stretch replaced by that ring's new chain into
/// `spliced`; `main` is the ring's index. Every other ring lies within the area's box and is
/// a piece cut off (or a hole) exactly as in the whole difference, in the same order. False
/// when there is not exactly one such ring or a junction of the splice would put three
/// vertices on a line (the library, run whole, would merge them).
bool SpliceWindow(const IntPolygon& p, const Window& w, const ClipperLib::Paths& result,
                  IntPolygon& spliced, std::size_t& main) {
    const std::size_t n = p.size();
    main = result.size();
    std::size_t k = 0;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const IntPolygon& ring = result[i];
        const auto found = std::find(ring.begin(), ring.end(), w.right);
        if (found == ring.end()) continue;
        if (main != result.size()) return false;
        main = i;
        k = static_cast<std::size_t>(found - ring.begin());
    }
    if (main == result.size()) return false;
    const IntPolygon& ring = result[main];
    const std::size_t r = ring.size();
    if (r < 5 || !(ClipperLib::Area(ring) > 0.0)) return false;
    if (ring[(k + r - 1) % r] != p[w.b] || ring[(k + 1) % r] != w.left ||
        ring[(k + 2) % r] != p[w.a]) {
        return false;
    }
    // The new chain runs from ring[k + 2] (vertex a) round to ring[k − 1] (vertex b).
    const std::size_t chain = r - 2;
    const IntPoint& afterA = ring[(k + 3) % r];
    const IntPoint& beforeB = ring[(k + r - 2) % r];
    if (Collinear(p[w.a == 0 ? n - 1 : w.a - 1], p[w.a], afterA) ||
        Collinear(beforeB, p[w.b], p[w.b + 1 == n ? 0 : w.b + 1])) {
        return false;
    }
    spliced.clear();
    spliced.reserve(w.a + chain + (n - 1 - w.b));
    spliced.insert(spliced.end(), p.begin(), p.begin() + static_cast<std::ptrdiff_t>(w.a));
    for (std::size_t i = 0; i < chain; ++i) spliced.push_back(ring[(k + 2 + i) % r]);
    spliced.insert(spliced.end(), p.begin() + static_cast<std::ptrdiff_t>(w.b) + 1, p.end());
    return true;
}

/// Destroys a detached piece when its flight ends in any way, including the routine being
/// ended early because the workpiece that runs it went away, so no piece is left behind.
struct PieceGuard {
    ObjectRef piece;
    ~PieceGuard() {
        if (GameObject* p = piece.Get(); p != nullptr && !p->IsDestroyPending()) {
            p->engine().Destroy(*p);
        }
    }
};

}  // namespace

void TurningController::OnCreate() {
    edge.Create();
    bounds.Create();
    lengthBuffer.Create();
}

void TurningController::OnStart() {
    if (!polygon || polygon->size() <= 2) {
        ResetState();
    } else {
        ExtractEdge();
        PostShapeChange();
    }
}

void TurningController::OnDestroy() {
    if (edge.IsCreated()) edge.Release();
    if (bounds.IsCreated()) bounds.Release();
    if (lengthBuffer.IsCreated()) lengthBuffer.Release();
}

std::optional<std::vector<Vector2>> TurningController::Points() const {
    if (!polygon) return std::nullopt;
    std::vector<Vector2> points;
    const std::size_t count = polygon->size();
    if (count >= 3) points.reserve(count - 2);
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const Vector2 v = MathExtension::ToVector2((*polygon)[i]);
        points.emplace_back(v.x, -v.y);
    }
    return points;
}

void TurningController::AddPostShapeChangeAction(std::function<void()> callback) {
    postChangeShapeAction.push_back(std::move(callback));
}

void TurningController::PostShapeChange() {
    // By index: a callback may add another, which then runs in this round as well.
    for (std::size_t i = 0; i < postChangeShapeAction.size(); ++i) {
        postChangeShapeAction[i]();
    }
}

void TurningController::ResetState() {
    const Vector3 p = transform().LocalPosition();
    if (polygon) {
        polygon->clear();
    } else {
        polygon.emplace();
    }
    const float left = p.x - 0.5f * width;
    const float right = p.x + 0.5f * width;
    const float bottom = p.y - height;
    polygon->push_back(MathExtension::ToVector2i(Vector2(left, p.y)));
    polygon->push_back(MathExtension::ToVector2i(Vector2(left, bottom)));
    polygon->push_back(MathExtension::ToVector2i(Vector2(right, bottom)));
    polygon->push_back(MathExtension::ToVector2i(Vector2(right, p.y)));
    ExtractEdge();
    PostShapeChange();
}

void TurningController::ExtractEdge() {
    edge.Clear();
    lengthBuffer.Clear();
    bounds.Clear();
    if (!polygon) return;
    const IntPolygon& poly = *polygon;
    const std::size_t count = poly.size();
    if (count < 3) return;

    const Vector2 first = MathExtension::ToVector2(poly[1]);
    Vector2 prev(first.x, -first.y);
    float total = 0.0f;
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const Vector2 v = MathExtension::ToVector2(poly[i]);
        const Vector2 e(v.x, -v.y);
        edge.Append(e);
        total += glm::length(e - prev);
        lengthBuffer.Append(total);
        if (i >= 2) bounds.Append(BoundingBox(MathExtension::ToVector2(poly[i - 1]), v));
        prev = e;
    }
}

bool TurningController::OverlapChisel(const BoundingBox& chiselBox) const {
    for (const BoundingBox& box : bounds) {
        if (box.Overlap(chiselBox)) return true;
    }
    return false;
}

void TurningController::ToCanonicalOrder(IntPolygon& ring) {
    if (ring.empty()) return;
    std::size_t start = 0;
    for (std::size_t i = 1; i < ring.size(); ++i) {
        const IntPoint& p = ring[i];
        const IntPoint& s = ring[start];
        if (p.Y > s.Y || (p.Y == s.Y && p.X < s.X)) start = i;
    }
    std::rotate(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(start), ring.end());
    // Reversing everything after vertex 0 keeps the start and flips the orientation.
    if (ClipperLib::Area(ring) < 0.0) std::reverse(ring.begin() + 1, ring.end());
}

bool TurningController::Straddles(const IntPolygon& ring, IntPoint centre) const {
    const std::size_t count = ring.size();
    const float a = static_cast<float>(ring[1].X - centre.X);
    const float b = static_cast<float>(ring[count - 2].X - centre.X);
    const float d = a * b;
    // The closing side from vertex Count−1 to vertex 0 must lie on the axis line: every reader
    // of the edge treats that side as the axis. A ring that spans the centre but was cut free
    // of the axis (the material along the axis carved away from both ends) is not held by the
    // lathe and flies off like any other piece.
    return d < 0.0f && ring[0].Y == centre.Y && ring[count - 1].Y == centre.Y;
}

bool TurningController::SidesApart(const IntPolygon& ring) {
    // Sides (side i joins vertex i to vertex i+1, the last one wrapping to 0) go into columns
    // 256 units wide by their x extent widened by kNearX; only sides that share a column are
    // compared.
    const std::size_t n = ring.size();
    if (n < 2) return true;
    constexpr cInt kColumn = 256;
    const cInt reach = static_cast<cInt>(kNearX) + 1;
    cInt x0 = ring[0].X, x1 = ring[0].X;
    for (const IntPoint& v : ring) {
        x0 = std::min(x0, v.X);
        x1 = std::max(x1, v.X);
    }
    x0 -= reach;
    const auto columns = static_cast<std::size_t>((x1 + reach - x0) / kColumn + 1);
    columnStart_.assign(columns + 1, 0);
    auto span = [&](std::size_t i) {
        const IntPoint& a = ring[i];
        const IntPoint& b = ring[i + 1 == n ? 0 : i + 1];
        return std::pair<std::size_t, std::size_t>(
            static_cast<std::size_t>((std::min(a.X, b.X) - reach - x0) / kColumn),
            static_cast<std::size_t>((std::max(a.X, b.X) + reach - x0) / kColumn));
    };
    for (std::size_t i = 0; i < n; ++i) {
        const auto [c0, c1] = span(i);
        for (std::size_t c = c0; c <= c1; ++c) ++columnStart_[c + 1];
    }
    for (std::size_t c = 0; c < columns; ++c) columnStart_[c + 1] += columnStart_[c];
    columnSides_.resize(columnStart_[columns]);
    columnFill_.assign(columnStart_.begin(), columnStart_.end() - 1);
    for (std::size_t i = 0; i < n; ++i) {
        const auto [c0, c1] = span(i);
        for (std::size_t c = c0; c <= c1; ++c) columnSides_[columnFill_[c]++] = i;
    }
    for (std::size_t c = 0; c < columns; ++c) {
        for (std::size_t u = columnStart_[c]; u < columnStart_[c + 1]; ++u) {
            const std::size_t i = columnSides_[u];
            const IntPoint& p1 = ring[i];
            const IntPoint& p2 = ring[i + 1 == n ? 0 : i + 1];
            const cInt lo = std::min(p1.Y, p2.Y) - reach, hi = std::max(p1.Y, p2.Y) + reach;
            for (std::size_t w = u + 1; w < columnStart_[c + 1]; ++w) {
                const std::size_t j = columnSides_[w];
                // Neighbouring sides share a vertex; the library handles that exactly.
                if (j == i + 1 || i == j + 1 || (i == 0 && j == n - 1) || (j == 0 && i == n - 1)) {
                    continue;
                }
                const IntPoint& q1 = ring[j];
                const IntPoint& q2 = ring[j + 1 == n ? 0 : j + 1];
                if (std::max(q1.Y, q2.Y) < lo || std::min(q1.Y, q2.Y) > hi) continue;
                if (SegmentsNear(p1, p2, q1, q2, kApartDistance)) return false;
            }
        }
    }
    return true;
}

bool TurningController::ProfileSidesApart() {
    if (apartProfile_ != *polygon) {
        apartProfile_ = *polygon;
        apartKnown_ = SidesApart(apartProfile_);
    }
    return apartKnown_;
}

bool TurningController::WindowedDifference(const IntPolygon& clip) {
    const IntPolygon& p = *polygon;
    const std::size_t n = p.size();
    if (n < 8 || clip.size() < 3) return false;

    const std::optional<IntBox> area = AreaBox(clip);
    if (!area) return false;
    const IntBox box{area->minX - kWindowMargin, area->minY - kWindowMargin,
                     area->maxX + kWindowMargin, area->maxY + kWindowMargin};
    // Nothing may come near the axis line: the window is closed above the cut, and the
    // profile's start vertex must stay where it is.
    if (box.maxY >= p[0].Y) return false;

    std::size_t first = n, last = 0;
    cInt profileMaxX = 0;
    if (!ScanProfile(p, box, first, last, profileMaxX)) return false;
    if (!ProfileSidesApart()) return false;
    if (first == n || last == n - 1) return false;

    Window window;
    if (!FindWindow(p, first, last, box, window, windowSubject_)) return false;

    CollectStops(p, window, clip, windowRanges_, windowLevels_);
    windowClip_.resize(windowLevels_.empty() ? 0 : 1);
    if (!windowLevels_.empty()) {
        const cInt stopsX = std::max({profileMaxX, area->maxX, window.right.X}) + 4096;
        BuildStopsPolygon(windowLevels_, stopsX, *area, windowClip_[0]);
    }

    try {
        if (!Difference(windowSubject_, clip, windowClip_, clipResult_)) return false;
    } catch (const ClipperLib::clipperException&) {
        return false;  // the whole difference meets the same input and reports it
    }

    std::size_t main = 0;
    if (!SpliceWindow(p, window, clipResult_, windowSubject_, main)) return false;
    // The spliced ring starts at vertex 0 as the profile did, so it is in canonical order. It
    // must be the piece that stays: a profile that would fly off is cut whole, so that the
    // order of the pieces sent off is the library's own.
    if (!Straddles(windowSubject_, MathExtension::ToVector2i(transform().LocalPosition()))) {
        return false;
    }
    clipResult_[main].swap(windowSubject_);
    return true;
}

void TurningController::Clip(const IntPolygon& clipPolygon) {
    if (!polygon) return;

    if (windowedClip && polygon->size() >= windowedClipMinVertices &&
        WindowedDifference(clipPolygon)) {
        ++windowedCutCount_;
    } else {
        if (!FullDifference(clipPolygon)) return;
    }
    KeepAndSendOff();
}

bool TurningController::FullDifference(const IntPolygon& clipPolygon) {
    bool executed = false;
    try {
        executed = Difference(*polygon, clipPolygon, {}, clipResult_);
    } catch (const ClipperLib::clipperException& e) {
        Log::Warning("\"" + gameObject().Name() + "\": cut skipped: " + e.what());
        return false;
    }
    if (!executed) {
        // A failed difference says nothing about the wood; the profile stays as it was rather
        // than being treated as cut away entirely.
        Log::Warning("\"" + gameObject().Name() + "\": cut skipped: clipping failed");
        return false;
    }
    return true;
}

void TurningController::KeepAndSendOff() {
    polygon.reset();
    if (!clipResult_.empty()) {
        const IntPoint centre = MathExtension::ToVector2i(transform().LocalPosition());
        for (IntPolygon& ring : clipResult_) {
            // The library orients outer rings positively and reports holes as separate rings
            // of negative area. A hole is a void inside the wood, not a piece of it: it is
            // neither kept nor sent off.
            if (ClipperLib::Area(ring) < 0.0) continue;
            ToCanonicalOrder(ring);
            if (Straddles(ring, centre)) {
                polygon = std::move(ring);
            } else {
                StartRoutine(CreateDetachedObject(std::move(ring)));
            }
        }
    }
    ExtractEdge();
    PostShapeChange();
}

GameObject* TurningController::CloneDetachedPiece(IntPolygon& ring) {
    Engine& eng = engine();
    auto drop = [&](const std::string& why) -> GameObject* {
        if (!reportedTemplate_) {
            reportedTemplate_ = true;
            Log::Error("\"" + gameObject().Name() + "\": cut-off pieces are dropped: " + why);
        }
        return nullptr;
    };
    if (!eng.HasTemplate(kDetachedTemplate)) {
        return drop(std::string("no object template \"") + kDetachedTemplate + "\"");
    }
    GameObject* piece = nullptr;
    try {
        piece = &eng.Instantiate(kDetachedTemplate);
    } catch (const std::exception& e) {
        return drop(std::string("template \"") + kDetachedTemplate + "\" failed: " + e.what());
    }
    auto* controller = piece->GetComponent<TurningController>();
    if (controller == nullptr) {
        eng.Destroy(*piece);
        return drop(std::string("template \"") + kDetachedTemplate + "\" has no TurningController");
    }
    // Before the piece's first frame, when its controller extracts the edge and runs its
    // callbacks (its mesh builder among them).
    controller->width = width;
    controller->height = height;
    controller->circumferenceSegmentCount = circumferenceSegmentCount;
    controller->polygon = std::move(ring);
    const Transform& own = transform();
    piece->transform().SetPosition(own.LocalPosition());
    piece->transform().SetRotation(own.LocalRotation());
    auto* renderer = piece->GetComponent<MeshRenderer>();
    const auto* ownRenderer = gameObject().GetComponent<MeshRenderer>();
    if (renderer != nullptr && ownRenderer != nullptr) {
        renderer->sharedMaterial = ownRenderer->sharedMaterial;
    }
    return piece;
}

Routine TurningController::CreateDetachedObject(IntPolygon ring) {
    Engine& eng = engine();
    const float sign = !ring.empty() && ring[0].X >= 0 ? 1.0f : -1.0f;
    GameObject* piece = CloneDetachedPiece(ring);
    if (piece == nullptr) co_return;
    PieceGuard guard{ObjectRef(*piece)};
    // Mass 1 and drag 1 at the play scene's scale (a 30 × 10 blank seen from a few tens of
    // units): the push of 100 N over one 0.02 s step starts the piece sideways at 2 units/s
    // and carries it about 2 units aside, clear of the cut; the 40 N pushed every frame drive
    // it away from the viewer towards a drag-limited 48 units/s at 60 frames/s, about 18 units
    // after 1 s and 300 units at 7.5 s, so it visibly flies off, shrinks, and is still
    // within the camera's 1000-unit far plane when it is destroyed.
    auto& body = piece->AddConfiguredComponent<PhysicsBody>([](PhysicsBody& b) {
        b.useGravity = false;
        b.mass = kDetachedMass;
        b.drag = kDetachedDrag;
    });
    body.AddRelativeTorque(Vector3(1000.0f, 0.0f, 0.0f));
    body.AddForce(Vector3(sign * 100.0f, 0.0f, 0.0f));
    const Ref<PhysicsBody> bodyRef(body);

    co_await NextFrame{};
    float time = 0.0f;
    do {
        time += eng.Time().deltaTime;
        PhysicsBody* b = bodyRef.Get();
        if (b == nullptr) co_return;  // removed by someone else, for instance a scene load
        b->AddForce(Vector3(0.0f, 0.0f, 40.0f));
        co_await NextFrame{};
    } while (time < kDetachedLifetime);
    // The guard destroys the piece as the routine ends.
}

}  // namespace turnery
