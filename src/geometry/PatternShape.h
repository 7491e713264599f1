#pragma once
// PatternShape: a level's target profile, the shape the player is asked to carve.
//
// The points are one side of the profile in the workpiece outline's frame (x along the lathe
// axis, y the distance from it), transformed by point * scale + offset. Current() is the
// pattern of the level being played; the level manager sets it at every level start.
//
//   PatternShape::Load("Patterns/3")   the authored asset, or none when it does not exist
//   TransformedPoints()                the points with scale and offset applied (a new array)
//   BuildMeshFromShape(shape)          a flat silhouette mesh, mirrored across the axis
//
// A loaded pattern always has at least two points, its transformed points within
// ±kMaxSceneCoordinate, their x never decreasing (equal x is a shoulder, a vertical step) and
// the last x beyond the first: the accuracy measure relies on that order.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace turnery {

class PatternShape {
  public:
    /// Added to every point after scaling, outline units.
    Vector2 offset{0.0f, 0.0f};
    /// Multiplies every point component by component before the offset is added.
    Vector2 scale{1.0f, 1.0f};
    /// The target profile, outline units; authored.
    std::vector<Vector2> points;

    /// The pattern of the level being played, or none.
    static std::shared_ptr<const PatternShape> Current();
    /// Replaces the current pattern; none clears it.
    static void SetCurrent(std::shared_ptr<const PatternShape> pattern);

    /// A new array: element i is points[i] * scale + offset.
    std::vector<Vector2> TransformedPoints() const;

    /// A new mesh with two vertices per transformed point, (x, y, 0) and its mirror (x, -y, 0),
    /// and two triangles between each pair of neighbouring points, laid out by SilhouetteMesh
    /// like the carved silhouette; no normals or UVs. A shape of fewer than two points gives a
    /// mesh without triangles. The caller owns the mesh.
    static std::unique_ptr<Mesh> BuildMeshFromShape(const PatternShape& shape);

    /// Reads a pattern from its JSON form {"offset": [x, y], "scale": [x, y], "points":
    /// [[x, y], ...]}; offset and scale are optional. Throws Assets::Error naming the file
    /// when a member is missing or of the wrong type, when there are fewer than two points,
    /// when a number is not finite, when a point or the offset, or a point after scale and
    /// offset, lies beyond ±kMaxSceneCoordinate, when a transformed x is less than the one
    /// before it, or when the last transformed x is not beyond the first.
    static PatternShape FromJson(const Assets::Value& value);
    /// The pattern asset at `assetPath`, or none when it does not exist; throws Assets::Error
    /// for a malformed one.
    static std::optional<PatternShape> Load(std::string_view assetPath);
};

}  // namespace turnery
