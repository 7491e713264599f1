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
//
// Given the workpiece (`carved`), the outline also shows where the piece stands against it
// and follows every cut: the line is read every kFeedbackSpacing along the axis and each
// stretch is drawn white where wood still stands above it, green where the piece lies on it
// (within kOnLineTolerance) and red where the cut went below it (or the piece no longer
// reaches). The state rides in the second UV coordinate (0 above, 1 on, −1 below).

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "carving/TurningController.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/core/Ref.h"

namespace turnery {

class Material;

class TargetOutline : public Component {
  public:
    /// Width of the ribbon, local units of the object.
    float width = 1.2f;
    /// The workpiece the outline compares with; none draws the plain white line. Authored.
    Ref<TurningController> carved;

    /// Distance along the axis between the points the feedback compares, outline units.
    static constexpr float kFeedbackSpacing = 0.5f;
    /// Heights this close to the target count as on the line, outline units.
    static constexpr float kOnLineTolerance = 0.6f;
    /// The state of one point of the line: the carved height against the target's.
    enum class Standing { Above, On, Below };
    /// How a carved height (none: the piece does not reach this x) stands against a target
    /// height.
    static Standing StandingOf(std::optional<float> carvedHeight, float targetHeight);
    /// The target's upper side read every kFeedbackSpacing (with its exact ends), each point
    /// with its standing against `carvedOutline`.
    static std::vector<std::pair<Vector2, Standing>> Feedback(
        const std::vector<Vector2>& target, const std::vector<Vector2>& carvedOutline);

    /// The closed outline of a pattern's transformed points: the upper side left to right,
    /// then the lower side (mirrored) right to left. Empty for fewer than two points.
    static std::vector<Vector2> ClosedOutline(const std::vector<Vector2>& points);
    /// Fills `mesh` with a ribbon `width` wide along the closed polygon, mitred at its corners
    /// (a miter never longer than twice the half-width); UV x runs -1 … 1 across it, UV y is
    /// `states[i]` at point i (0 where `states` is shorter).
    static void FillRibbon(Mesh& mesh, const std::vector<Vector2>& closed, float width,
                           const std::vector<float>& states = {});
    /// A material for outlines: white at 70 % opacity with a dark rim taking `rim` of the
    /// half-width, drawn over everything after the opaque scene. Throws std::runtime_error
    /// naming the file when the shader cannot be read.
    static std::shared_ptr<turnery::Material> MakeMaterial(float rim);

    /// The outline's mesh; none until the component was first enabled.
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }

    /// Rebuilds the mesh from the current pattern (and the workpiece).
    void Rebuild();

  protected:
    /// Rebuilds the mesh; the first time, starts following the workpiece's changes.
    void OnEnable() override;

  private:
    std::shared_ptr<Mesh> mesh_;
    bool following_ = false;
};

}  // namespace turnery
