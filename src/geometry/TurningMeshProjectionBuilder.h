#pragma once
// TurningMeshProjectionBuilder: the carved workpiece as a flat silhouette in the x-y plane.
//
// After every shape change of `controller` the mesh is refilled with a strip of quads between
// the outline (Edge(), relative to the workpiece's local position) and its mirror across the
// lathe axis: for outline point i, vertex 2i is the point and vertex 2i + 1 its mirror, and
// each pair of neighbouring points adds the triangles (2i−2, 2i, 2i−1) and (2i−1, 2i, 2i+1).
// The triangles face −z, towards a camera looking along +z. Positions and triangles only: no
// normals, no texture coordinates (SilhouetteMesh lays them out, as it does the target
// pattern's). An outline of fewer than two points leaves the mesh empty.
//
// The builder registers with the controller before its first frame (so shape changes before
// that are not seen) and shows the mesh through the MeshFilter of its own object.

#include <memory>

#include "carving/TurningController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Mesh.h"

namespace turnery {

class TurningMeshProjectionBuilder : public Component {
  public:
    /// The workpiece whose outline is drawn; on another object. Authored; required.
    Ref<TurningController> controller;

    /// The mesh this builder owns and refills in place; created before the first frame and
    /// shared with the object's MeshFilter. None before that.
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }

    /// Refills the mesh from the controller's current outline.
    void UpdateMesh();

  protected:
    /// Creates the mesh, puts it into the MeshFilter and registers UpdateMesh with the
    /// controller. Throws when the controller or the MeshFilter is missing.
    void OnStart() override;

  private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace turnery
