#pragma once
// PrimitiveMeshes: boxes, cylinders and spheres made by code, centred on the origin, with
// outward normals and first-channel UVs, for figures put together from simple parts.
//
//   std::shared_ptr<Mesh> torso = PrimitiveMeshes::Box({10, 12, 6});
//   std::shared_ptr<Mesh> arm = PrimitiveMeshes::Cylinder(1.6f, 10.0f);   // along y
//   std::shared_ptr<Mesh> head = PrimitiveMeshes::Sphere(4.5f);
//   std::shared_ptr<Mesh> knob = PrimitiveMeshes::Turned({{0, 1}, {2, 1}, {2, -1}, {0, -1}});
//
// Triangles are wound clockwise as seen from outside, the engine's front faces.

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace turnery {

class PrimitiveMeshes {
  public:
    /// A box of the given full size, scene units.
    static std::shared_ptr<Mesh> Box(const Vector3& size);
    /// A closed cylinder along y of `height`, `segments` sides round (at least 3).
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 16);
    /// A UV sphere of `rings` bands (at least 2) and `segments` sides (at least 3).
    static std::shared_ptr<Mesh> Sphere(float radius, int rings = 12, int segments = 18);
    /// A solid turned about the y axis from its profile: (radius, y) points listed from the
    /// top down, normally starting and ending on the axis (radius 0) so the solid is closed.
    /// Each band between two profile points is shaded flat along the profile and smooth
    /// around, so shoulders stay crisp. Fewer than two points give an empty mesh.
    static std::shared_ptr<Mesh> Turned(const std::vector<Vector2>& profile, int segments = 20);
};

}  // namespace turnery
