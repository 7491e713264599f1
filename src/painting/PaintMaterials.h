#pragma once
// PaintMaterials: the two materials a Painter draws with, made from the authored shaders.
//
//   painter.uvSpaceMaterial = PaintMaterials::Stroke();      // shaders/UVSpacePaint.glsl
//   painter.occlusionMaterial = PaintMaterials::Depth();     // shaders/UVSpacePaintDepth.glsl
//
// The stroke pass draws every triangle whichever way it winds in texture space, without depth
// and without blending (the shader blends with the old paint itself). The depth pass keeps the
// nearest surface with the depth test and draws both faces.

#include <memory>

#include "platform/render/Material.h"

namespace turnery {

class PaintMaterials {
  public:
    /// Throws std::runtime_error naming the file when the shader is missing or malformed.
    static std::shared_ptr<Material> Stroke();
    /// Throws std::runtime_error naming the file when the shader is missing or malformed.
    static std::shared_ptr<Material> Depth();

    /// File of the stroke pass under the assets' shaders folder.
    static constexpr const char* kStrokeShader = "UVSpacePaint.glsl";
    /// File of the depth pass under the assets' shaders folder.
    static constexpr const char* kDepthShader = "UVSpacePaintDepth.glsl";
};

}  // namespace turnery
