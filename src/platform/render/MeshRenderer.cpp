/*
 * Animated values go through the private material copy, so a track never alters the shared
 * material.
 */
#include "platform/render/MeshRenderer.h"

#include <string>

namespace turnery {

Material& MeshRenderer::MaterialInstance() {
    if (!instance_) {
        // Copied only once: later changes to sharedMaterial do not reach an instance already made.
        instance_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                   : std::make_shared<Material>();
    }
    return *instance_;
}

bool MeshRenderer::SetAnimatedColor(std::string_view property, const Color& value) {
    MaterialInstance().SetColor(std::string(property), value);
    return true;
}

bool MeshRenderer::SetAnimatedFloat(std::string_view property, float value) {
    MaterialInstance().SetFloat(std::string(property), value);
    return true;
}

}  // namespace turnery
