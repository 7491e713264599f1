#pragma once
// Material: a shader plus named properties (textures, matrices, vectors, colours, floats).
//
// Materials are shared by reference; a renderer's MaterialInstance() is a private copy that
// can be changed without touching the shared one. Properties are looked up by the shader's
// uniform names when the material is drawn; a uniform the material does not set reads zero
// (identity for a matrix, white for a texture). Colours and vectors fill vec2/vec3/vec4
// uniforms, floats float uniforms. The render state (culling, blending, depth) belongs to the
// material too. A material has one pass, pass 0: SetPass(0) makes it the active pass of the
// current graphics device for Graphics::DrawMeshNow.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace turnery {

class Shader;
class Texture;

/// Which faces are not drawn. Front faces show their corners clockwise from the viewer.
enum class CullMode { Back, Front, Off };
/// How drawn colour meets the target: replace it, or blend by the drawn alpha.
enum class BlendMode { Opaque, Alpha };

class Material {
  public:
    Material() = default;
    explicit Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

    const std::shared_ptr<Shader>& GetShader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    void SetMatrix(const std::string& name, const Matrix4& value) { matrices_[name] = value; }
    void SetVector(const std::string& name, const Vector4& value) { vectors_[name] = value; }
    void SetColor(const std::string& name, const Color& value) { colors_[name] = value; }
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }

    /// The property's value, or none when it was never set.
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    std::optional<Matrix4> GetMatrix(const std::string& name) const;
    std::optional<Vector4> GetVector(const std::string& name) const;
    std::optional<Color> GetColor(const std::string& name) const;
    std::optional<float> GetFloat(const std::string& name) const;

    const std::map<std::string, std::shared_ptr<Texture>>& Textures() const { return textures_; }
    const std::map<std::string, Matrix4>& Matrices() const { return matrices_; }
    const std::map<std::string, Vector4>& Vectors() const { return vectors_; }
    const std::map<std::string, Color>& Colors() const { return colors_; }
    const std::map<std::string, float>& Floats() const { return floats_; }

    /// Faces left out; back faces by default.
    CullMode cullMode = CullMode::Back;
    /// Opaque materials draw before alpha-blended ones, which draw far to near.
    BlendMode blendMode = BlendMode::Opaque;
    /// Whether drawing is tested against and writes the depth buffer.
    bool depthTest = true;
    bool depthWrite = true;

    /// Makes pass `pass` (only 0 exists) the active pass of the current graphics device.
    /// False, after logging once, when the shader is missing or does not compile. Throws
    /// std::logic_error without a device and std::out_of_range for another pass.
    bool SetPass(int pass) const;

  private:
    std::shared_ptr<Shader> shader_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, Matrix4> matrices_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
};

}  // namespace turnery
