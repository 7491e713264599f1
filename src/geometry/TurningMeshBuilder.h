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
// S is the controller's circumferenceSegmentCount, m the number of rings: OutlineRings gives
// them (one per outline point plus one more at each sharp corner) and their normals, smooth
// along curves and crisp at sharp corners. UV channel 0 is the paint layout: the lateral band
// u 0.1 … 0.9, v 0 … 0.8, and the caps as discs of radius 0.09 around (0.1, 0.9) and
// (0.9, 0.9). UV channel 1 holds (0, r / height). Indices are
// 32-bit. The mesh is created once and refilled in place, so every holder sees the latest.

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/OutlineRings.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace turnery {

class TurningController;

class TurningMeshBuilder : public Component {
  public:
    /// The mesh this builder owns and refills; shared with the object's MeshFilter.
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    /// The controller on the same object whose outline is revolved; owned by the object.
    TurningController* Controller() const { return controller; }

    /// Rebuilds the mesh from the controller's current outline. Run as a post-change callback.
    void UpdateMesh();

    /// Outline units either side of a point over which its ring's normal follows the outline.
    static constexpr float kSmoothingLength = OutlineRings::kSmoothingLength;

  protected:
    void OnCreate() override;

  private:
    std::shared_ptr<Mesh> mesh;
    TurningController* controller = nullptr;
    // The rings of the last rebuild; refilled by each rebuild.
    OutlineRings rings_;
    // Per-angle scratch of a rebuild (the paint layout's v, one ring's normals), kept so that
    // a rebuild does not allocate.
    std::vector<float> angleV_;
    std::vector<float> normalX_;
    std::vector<float> normalY_;
    std::vector<float> normalZ_;
};

}  // namespace turnery
