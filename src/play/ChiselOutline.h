#pragma once
// ChiselOutline: the authored shape and drag tuning of one chisel, read from
// assets/Chisels/<Name>.json by the chisel templates.
//
//   {"offset": [x, y], "points": [[x, y], ...], "dragRadius": r,
//    "maxDragSpeedNormal": a, "maxDragSpeedContact": b}
//
// The points are the outline relative to the chisel's position in scene units, a convex
// polygon in counter-clockwise order (Y up) with at least three points and no collinear
// neighbours; the swept-hull construction of the cut relies on that. A point repeated right
// after itself, or the first point repeated at the end, is dropped as it is read. Coordinates,
// offset and points with the offset added, lie within ±kMaxSceneCoordinate. The cutting end
// points up, towards the lathe axis.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace turnery {

struct ChiselOutline {
    /// Added to every outline point, scene units. Optional in the asset; (0, 0) when absent.
    Vector2 offset{0.0f, 0.0f};
    /// The outline relative to the chisel's position, scene units, convex and counter-clockwise,
    /// without repeated points.
    std::vector<Vector2> points;
    /// A drag must begin within this distance of the chisel, scene units; greater than 0.
    float dragRadius = 2.5f;
    /// Largest movement per frame while not cutting, scene units; greater than 0.
    float maxDragSpeedNormal = 2.5f;
    /// Largest movement per frame while cutting, scene units; greater than 0.
    float maxDragSpeedContact = 0.8f;

    /// points[i] + offset, the outline the chisel cuts with.
    std::vector<Vector2> BasePolygon() const;

    /// Reads and validates an outline, checked with the offset added and repeated points
    /// dropped. Throws Assets::Error naming the file and member when a member is missing, of
    /// the wrong type or not finite, when a coordinate lies beyond ±kMaxSceneCoordinate, when
    /// a drag value is not positive, or when the points are fewer than three or not a convex
    /// counter-clockwise polygon.
    static ChiselOutline FromJson(const Assets::Value& value);
    /// The outline asset at `assetPath`, or none when it does not exist; throws Assets::Error
    /// when it is malformed.
    static std::optional<ChiselOutline> Load(std::string_view assetPath);
};

}  // namespace turnery
