#pragma once
// Shader: a GLSL ES 3.00 vertex and fragment program read from one source file.
//
// File convention (assets/shaders/<Name>.glsl): one file holds both stages. Code inside
// `#ifdef VERTEX ... #endif` is the vertex stage, code inside `#ifdef FRAGMENT ... #endif` the
// fragment stage, and code outside both (uniforms, helper functions) belongs to both. The file
// has no `#version` line: each stage is compiled as
//   #version 300 es / #define VERTEX or FRAGMENT / precision highp float and int / the file
// with line numbers kept as in the file. Vertex inputs are bound by name (a_position,
// a_normal, a_uv0, a_uv1, a_color; see GraphicsDevice.h for their locations and for the
// per-view uniforms).
//
// Reading a shader needs no GL context; compiling happens on first use on a device and again
// for each later device. The device keeps the linked program (ProgramCache): another Shader of
// the same text on the same device reuses it instead of compiling again, and destroying a
// Shader leaves the program to the device.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace turnery {

class Shader {
  public:
    /// One active uniform of the linked program.
    struct Uniform {
        std::string name;    ///< without a trailing "[0]"
        int location = -1;   ///< GL uniform location
        std::uint32_t type;  ///< GL type enum (GL_FLOAT_VEC4, GL_SAMPLER_2D, ...)
        int textureUnit;     ///< texture unit of a sampler, else -1
    };

    /// A shader from combined source text; `name` labels its errors. Throws
    /// std::invalid_argument naming the shader when a stage section or main() is missing or
    /// the text has its own #version line.
    static std::shared_ptr<Shader> FromSource(std::string name, std::string source);
    /// Reads a shader file. Throws std::runtime_error naming the file when it cannot be read
    /// or is malformed.
    static std::shared_ptr<Shader> Load(const std::filesystem::path& file);
    /// Reads one of the game's shaders, `assets/shaders/<fileName>` under the asset root.
    static std::shared_ptr<Shader> LoadAsset(std::string_view fileName);

    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    /// The file path or the name given to FromSource.
    const std::string& Name() const { return name_; }

    /// Compiles and links for the current device unless done already. Throws std::logic_error
    /// without a device and std::runtime_error naming the shader with the compiler's log
    /// when compiling or linking fails (the failure is remembered, not retried).
    void Compile();
    /// Compile() that logs a failure once instead of throwing; true when the program is ready.
    bool TryCompile();

    /// GL program name on the current device (valid after Compile()).
    std::uint32_t Program() const { return program_; }
    const std::vector<Uniform>& Uniforms() const { return uniforms_; }
    /// The active uniform with this name, or none.
    const Uniform* FindUniform(std::string_view name) const;

  private:
    Shader(std::string name, std::string source);

    std::string name_;
    std::string source_;
    std::uint32_t program_ = 0;
    std::uint64_t deviceId_ = 0;
    std::string failure_;
    bool failureLogged_ = false;
    std::vector<Uniform> uniforms_;
};

}  // namespace turnery
