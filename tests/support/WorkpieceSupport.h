#pragma once
// Test support: a workpiece object on an engine, integer rectangles to cut with, and the
// convex hull of integer points (the area a convex outline sweeps between two places).

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "carving/MathExtension.h"
#include "carving/TurningController.h"
#include "game/DetachedPieceTemplate.h"
#include "geometry/TurningMeshBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace turnery::test {

struct WorkpieceOptions {
    float width = 1.0f;
    float height = 1.0f;
    int segments = 50;
    Vector3 position{0.0f};
    /// A profile to start from instead of the blank.
    std::optional<IntPolygon> polygon = std::nullopt;
    bool meshBuilder = false;
};

/// Creates "Workpiece" with a TurningController (and, if asked, a mesh filter, renderer and
/// TurningMeshBuilder), then runs one frame so that its start-up extraction has happened. The
/// game's template of cut-off pieces is registered on the engine, as the lathe scene does.
inline TurningController& MakeWorkpiece(Engine& engine, const WorkpieceOptions& options = {}) {
    DetachedPieceTemplate::Register(engine);
    GameObject& object = engine.CreateObject("Workpiece");
    object.transform().SetLocalPosition(options.position);
    if (options.meshBuilder) {
        object.AddComponent<MeshFilter>();
        object.AddComponent<MeshRenderer>().sharedMaterial = std::make_shared<Material>();
    }
    auto& controller = object.AddConfiguredComponent<TurningController>([&](TurningController& c) {
        c.width = options.width;
        c.height = options.height;
        c.circumferenceSegmentCount = options.segments;
        if (options.polygon) c.polygon = *options.polygon;
    });
    if (options.meshBuilder) object.AddComponent<TurningMeshBuilder>();
    engine.Step(1.0f / 60.0f);
    return controller;
}

/// Axis-aligned rectangle in integer units, counter-clockwise.
inline IntPolygon Rect(ClipperLib::cInt x0, ClipperLib::cInt y0, ClipperLib::cInt x1,
                       ClipperLib::cInt y1) {
    return {IntPoint(x0, y0), IntPoint(x1, y0), IntPoint(x1, y1), IntPoint(x0, y1)};
}

/// Counter-clockwise convex hull (monotone chain) without collinear points.
inline IntPolygon ConvexHull(std::vector<IntPoint> points) {
    std::sort(points.begin(), points.end(), [](const IntPoint& a, const IntPoint& b) {
        return a.X < b.X || (a.X == b.X && a.Y < b.Y);
    });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return IntPolygon(points.begin(), points.end());
    auto cross = [](const IntPoint& o, const IntPoint& a, const IntPoint& b) {
        return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
    };
    IntPolygon hull(2 * points.size());
    std::size_t k = 0;
    for (const IntPoint& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

/// A 30 × 10 blank with its outer surface replaced by `vertices` − 2 samples of a
/// sine wave 8 units from the axis, 16 samples to a period, a quarter period high; passed
/// once through the difference so that it is what the library gives.
inline IntPolygon WavyProfile(int vertices) {
    const int samples = vertices - 2;
    const double period = 30.0 / (samples / 16.0);
    IntPolygon raw;
    raw.push_back(MathExtension::ToVector2i(Vector2(-15.0f, 0.0f)));
    for (int i = 0; i < samples; ++i) {
        const double x = -15.0 + 30.0 * i / (samples - 1);
        const double r = 8.0 + 0.25 * period * std::sin(6.283185307179586 * x / period);
        raw.push_back(
            MathExtension::ToVector2i(Vector2(static_cast<float>(x), -static_cast<float>(r))));
    }
    raw.push_back(MathExtension::ToVector2i(Vector2(15.0f, 0.0f)));
    ClipperLib::Clipper clipper;
    clipper.AddPath(raw, ClipperLib::ptSubject, true);
    ClipperLib::Paths result;
    clipper.Execute(ClipperLib::ctUnion, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    ProfileClipper::ToCanonicalOrder(result.at(0));
    return result[0];
}

/// Distance of the outer surface from the axis at x (the largest over the edge there).
inline float SurfaceRadius(const TurningController& wp, float x) {
    float radius = 0.0f;
    const auto& edge = wp.Edge();
    for (std::size_t i = 0; i + 1 < edge.Count(); ++i) {
        const Vector2 a = edge[i], b = edge[i + 1];
        if ((a.x <= x && x <= b.x) || (b.x <= x && x <= a.x)) {
            const float t = a.x == b.x ? 0.0f : (x - a.x) / (b.x - a.x);
            radius = std::max(radius, a.y + t * (b.y - a.y));
        }
    }
    return radius;
}

/// Highest y of a convex outline on the vertical line at x, or none beside it.
inline std::optional<float> TopAt(const std::vector<Vector2>& outline, float x) {
    std::optional<float> top;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i];
        const Vector2 b = outline[(i + 1) % outline.size()];
        if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        const float y =
            a.x == b.x ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        top = std::max(top.value_or(y), y);
    }
    return top;
}

}  // namespace turnery::test
