#pragma once
// Test support: a workpiece object on an engine, and integer rectangles to cut with.

#include <functional>
#include <optional>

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

}  // namespace turnery::test
