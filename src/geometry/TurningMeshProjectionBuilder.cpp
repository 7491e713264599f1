#include "geometry/TurningMeshProjectionBuilder.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/GameObject.h"
#include "platform/MeshFilter.h"

namespace turnery {

void TurningMeshProjectionBuilder::OnStart() {
    const std::string& name = gameObject().Name();
    TurningController* workpiece = controller.Get();
    if (workpiece == nullptr) {
        throw std::runtime_error("projection \"" + name + "\": no controller assigned");
    }
    auto* filter = gameObject().GetComponent<MeshFilter>();
    if (filter == nullptr) {
        throw std::runtime_error("projection \"" + name + "\": no MeshFilter on the object");
    }
    mesh_ = std::make_shared<Mesh>();
    mesh_->MarkDynamic();
    filter->sharedMesh = mesh_;
    // The controller may outlive this object: the callback holds a handle, not `this`.
    workpiece->AddPostShapeChangeAction([self = Ref<TurningMeshProjectionBuilder>(this)] {
        if (TurningMeshProjectionBuilder* builder = self.Get()) builder->UpdateMesh();
    });
}

void TurningMeshProjectionBuilder::UpdateMesh() {
    if (!mesh_) return;
    mesh_->Clear();
    const TurningController* workpiece = controller.Get();
    if (workpiece == nullptr) return;
    const NativeArray<Vector2>& edge = workpiece->Edge();
    const std::size_t n = edge.Count();
    if (n < 2) return;

    const Vector3 local = workpiece->transform().LocalPosition();
    std::vector<Vector3> positions(2 * n);
    std::vector<std::uint32_t> indices;
    indices.reserve(6 * n - 6);
    for (std::size_t i = 0; i < n; ++i) {
        const float dx = edge[i].x - local.x;
        const float dy = edge[i].y - local.y;
        positions[2 * i] = Vector3(dx, dy, 0.0f);
        positions[2 * i + 1] = Vector3(dx, -dy, 0.0f);
        if (i > 0) {
            const auto k = static_cast<std::uint32_t>(2 * i);
            indices.insert(indices.end(), {k - 2, k, k - 1, k - 1, k, k + 1});
        }
    }
    mesh_->SetPositions(positions);
    mesh_->SetIndices(indices);
}

}  // namespace turnery
