/*
 * Keeps one mesh showing the carved outline as a flat silhouette; starting only hooks up the
 * refill, so the mesh stays empty until UpdateMesh first runs.
 */
#include "geometry/TurningMeshProjectionBuilder.h"

#include <stdexcept>

#include "geometry/SilhouetteMesh.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"

namespace turnery {

void TurningMeshProjectionBuilder::OnStart() {
    const std::string& name = gameObject().Name();
    TurningController* workpiece = controller.Get();
    // Both checks come before any change, so a failed start leaves no mesh or callback behind.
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
    // A call before OnStart finds no mesh yet.
    if (!mesh_) return;
    const TurningController* workpiece = controller.Get();
    // Fill would still write a single point's two vertices, so short outlines are cleared here
    // instead.
    if (workpiece == nullptr || workpiece->Edge().Count() < 2) {
        mesh_->Clear();
        return;
    }
    // With origin (1, 0.5), outline point (3, 2) becomes (2, 1.5, 0) and its mirror (2, −1.5, 0).
    SilhouetteMesh::Fill(*mesh_, workpiece->Edge().View(), workpiece->LatheOrigin());
}

}  // namespace turnery
