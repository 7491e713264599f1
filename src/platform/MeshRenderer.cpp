/*
 * Copies the shared material on first use; replacing sharedMaterial later does not change an
 * existing copy.
 */
#include "platform/MeshRenderer.h"

namespace turnery {

Material& MeshRenderer::MaterialInstance() {
    if (!instance_) {
        instance_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                   : std::make_shared<Material>();
    }
    return *instance_;
}

}  // namespace turnery
