#pragma once
// Test support: a workpiece object on an engine, integer rectangles to cut with, and the
// convex hull of integer points (the area a convex outline sweeps between two places).

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "carving/MathExtension.h"
#include "carving/TurningController.h"
#include "geometry/TurningMeshBuilder.h"
#include "platform/Engine.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/Ref.h"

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
/// TurningMeshBuilder), then runs one frame so that its start-up extraction has happened.
inline TurningController& MakeWorkpiece(Engine& engine, const WorkpieceOptions& options = {}) {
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

}  // namespace turnery::test
