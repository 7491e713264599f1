/*
 * Each call wraps a loaded shader in a new Material with fixed render state; Painter fills in its
 * inputs at every stroke.
 */
#include "painting/PaintMaterials.h"

#include "platform/render/Shader.h"

namespace turnery {

std::shared_ptr<Material> PaintMaterials::Stroke() {
    auto material =
        std::make_shared<Material>(Shader::LoadAsset(kStrokeShader));
    material->cullMode = CullMode::Off;
    material->blendMode = BlendMode::Opaque;
    // The paint textures a stroke draws into have no depth buffer.
    material->depthTest = false;
    material->depthWrite = false;
    return material;
}

std::shared_ptr<Material> PaintMaterials::Depth() {
    auto material =
        std::make_shared<Material>(Shader::LoadAsset(kDepthShader));
    material->cullMode = CullMode::Off;
    // Distances are packed into colour channels, so blending two would corrupt both.
    material->blendMode = BlendMode::Opaque;
    material->depthTest = true;
    material->depthWrite = true;
    return material;
}

}  // namespace turnery
