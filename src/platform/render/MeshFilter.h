#pragma once
// MeshFilter: the mesh slot of a scene object. It refers to a mesh that another component
// (for example a mesh builder) owns and refills in place.

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace turnery {

class MeshFilter : public Component {
public:
    /// The mesh shown by the object's MeshRenderer; shared with its owner.
    std::shared_ptr<Mesh> sharedMesh;
};

}  // namespace turnery
