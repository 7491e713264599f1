#pragma once
// TargetOutline: draws the current level's target shape as an outline, the line the player
// carves to.
//
//   GameObject& line = engine.CreateObject("TargetOutline");
//   line.AddComponent<MeshFilter>();
//   line.AddComponent<MeshRenderer>().sharedMaterial = TargetOutline::Material(0.4f);
//   line.AddConfiguredComponent<TargetOutline>([](TargetOutline& o) { o.width = 1.2f; });
//
// Each time it becomes active it rebuilds its MeshFilter's mesh from PatternShape::Current():
// the pattern's transformed points (x along the axis, y the distance from it) drawn above the
// axis and mirrored below it, closed by the two ends, as one ribbon `width` wide in its object's
// local units, the first UV channel running across it from -1 to 1 (assets/shaders/
// Outline.glsl draws a white core with a dark rim from it). Without a current pattern the mesh
// is emptied and nothing shows. The mesh is created once and refilled in place.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace turnery {

class Material;

class TargetOutline : public Component {
  public:
    /// Width of the ribbon, local units of the object.
    float width = 1.2f;

    /// The closed outline of a pattern's transformed points: the upper side left to right,
    /// then the lower side (mirrored) right to left. Empty for fewer than two points.
    static std::vector<Vector2> ClosedOutline(const std::vector<Vector2>& points);
    /// Fills `mesh` with a ribbon `width` wide along the closed polygon, mitred at its corners
    /// (a miter never longer than twice the half-width); UV x runs -1 … 1 across it.
    static void FillRibbon(Mesh& mesh, const std::vector<Vector2>& closed, float width);
    /// A material for outlines: white at 70 % opacity with a dark rim taking `rim` of the
    /// half-width, drawn over everything after the opaque scene. Throws std::runtime_error
    /// naming the file when the shader cannot be read.
    static std::shared_ptr<turnery::Material> MakeMaterial(float rim);

    /// The outline's mesh; none until the component was first enabled.
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }

  protected:
    /// Rebuilds the mesh from the current pattern.
    void OnEnable() override;

  private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace turnery
