#pragma once
// Material: a shader plus named properties (textures, matrices, vectors, colours, floats).
//
// Materials are shared by reference; a renderer's MaterialInstance() is a private copy that
// can be changed without touching the shared one. Properties are looked up by the shader's
// uniform names when the material is drawn.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Math.h"

namespace turnery {

class Shader;
class Texture;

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

private:
    std::shared_ptr<Shader> shader_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, Matrix4> matrices_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
};

}  // namespace turnery
