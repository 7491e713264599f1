#pragma once
// SilhouetteMesh: the flat silhouette layout of a profile line and its mirror across the lathe
// axis, shared by the carved workpiece's projection and the target pattern's mesh so that the
// two can be drawn over each other.
//
//   SilhouetteMesh::Fill(mesh, points, origin);
//
// For point i, vertex 2i is (x − origin.x, y − origin.y, 0) and vertex 2i + 1 its mirror
// (x − origin.x, −(y − origin.y), 0); each pair of neighbouring points adds the triangles
// (2i−2, 2i, 2i−1) and (2i−1, 2i, 2i+1). With x increasing and y at or above origin.y every
// triangle faces −z, towards a camera looking along +z. Positions and triangles only.

#include <span>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace turnery {

class SilhouetteMesh {
  public:
    /// Clears `mesh` and fills it with the silhouette of `points` (outline units) taken
    /// relative to `origin`. Fewer than two points give their vertices and no triangles.
    static void Fill(Mesh& mesh, std::span<const Vector2> points, Vector2 origin = Vector2(0.0f));
};

}  // namespace turnery
