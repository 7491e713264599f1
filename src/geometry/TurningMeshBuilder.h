#pragma once
// TurningMeshBuilder: the revolved mesh of the workpiece on the lathe.
//
// It sits on the workpiece's object beside its TurningController and refills one mesh after
// every change of the carved outline: a surface of revolution about the object's local x axis
// swept from the controller's Edge(), closed at both ends by flat discs (the caps).
//
//   ring k, angle j      vertex k·(S+1) + j   position (x − Lx, r·sin j, r·cos j)
//   start cap centre     m·(S+1),  rim m·(S+1) + 1 + j
//   end cap centre       m·(S+1) + S + 2,  rim m·(S+1) + S + 3 + j
//
// S is the controller's circumferenceSegmentCount, m the number of rings (one per outline
// point plus one more at each sharp corner), r the point's distance from the axis. A corner
// is sharp where the outline turns by more than about 41° between segments whose lengths sum
// to more than 0.5; its two rings take the perpendiculars of the segments on either side.
// Every other ring takes the perpendicular of the chord between the outline's points
// kSmoothingLength before and after its own along the outline (or the sharp corner or end met
// first), so the shading follows the shape, not the short segments and the bumps of a tenth
// that a cut leaves. UV channel
// 0 is the paint layout: the lateral band u 0.1 … 0.9, v 0 … 0.8, and the caps as discs of
// radius 0.09 around (0.1, 0.9) and (0.9, 0.9). UV channel 1 holds (0, r / height). Indices are
// 32-bit. The mesh is created once and refilled in place, so every holder sees the latest.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/NativeArray.h"
#include "platform/render/Mesh.h"

namespace turnery {

class TurningController;

class TurningMeshBuilder : public Component {
  public:
    /// One ring of vertices.
    struct EdgeVertexProp {
        /// Perpendicular to the outline at the ring (x along the axis, y away from it); not
        /// necessarily of unit length.
        Vector2 baseNormal;
        /// Index of the outline point the ring stands at.
        std::int32_t edgeIndex;
        /// 1 for the second ring of a sharp corner: no triangles join it to the ring before.
        std::int32_t skip;
    };

    /// The mesh this builder owns and refills; shared with the object's MeshFilter.
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    /// The controller on the same object whose outline is revolved; owned by the object.
    TurningController* Controller() const { return controller; }

    /// Rebuilds the mesh from the controller's current outline. Run as a post-change callback.
    void UpdateMesh();

    /// Outline units either side of a point over which its ring's normal follows the outline.
    static constexpr float kSmoothingLength = 1.0f;

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    /// Fills sharp_ (1 at each sharp corner) and arcLength_ (the outline's length from its
    /// first point) for `edge`.
    void MarkSharpCorners(const NativeArray<Vector2>& edge);
    /// The perpendicular (not of unit length) of the outline around inner point i, which is
    /// no sharp corner.
    Vector2 SmoothNormal(const NativeArray<Vector2>& edge, std::size_t i) const;

    std::shared_ptr<Mesh> mesh;
    TurningController* controller = nullptr;
    // The ring records of the last rebuild; created once and refilled by each rebuild.
    NativeArray<EdgeVertexProp> records_;
    // Per-angle scratch of a rebuild (the paint layout's v, one ring's normals), kept so that
    // a rebuild does not allocate.
    std::vector<float> angleV_;
    std::vector<std::uint8_t> sharp_;
    std::vector<float> arcLength_;
    std::vector<float> normalX_;
    std::vector<float> normalY_;
    std::vector<float> normalZ_;
};

}  // namespace turnery
