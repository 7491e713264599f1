#pragma once
// ProgramCache: the linked shader programs of one GL context, kept by their stage sources.
//
// Compiling and linking a program (and, on a software driver, generating its code at its first
// draw) costs milliseconds, and every scene load makes new Shader objects from the same files.
// The cache lets each Shader of the same text reuse the program linked the first time, with
// its active uniforms, for as long as the context lives. It belongs to a GraphicsDevice, so a
// new context (a backend made again, a lost context replaced by a new device) starts with an
// empty cache, and a program of a gone context is never handed out: shaders compare the
// device's Id() first. Deleting the programs of a context already lost is harmless (GL ignores
// calls on a lost context).
//
// Programs are shared: nothing may set a uniform of a cached program except by activating a
// material's pass, which sets every material uniform and view input again (GraphicsDevice).
// Failed compiles are not cached; the Shader keeps its own failure. The cache grows with the
// number of different sources, a few dozen at most in the game.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Shader.h"

namespace turnery {

class ProgramCache {
  public:
    /// A linked program and the active uniforms its shaders read.
    struct Program {
        std::uint32_t name = 0;
        std::vector<Shader::Uniform> uniforms;
    };

    ProgramCache() = default;
    /// Deletes the programs; the context must still be current.
    ~ProgramCache();
    ProgramCache(const ProgramCache&) = delete;
    ProgramCache& operator=(const ProgramCache&) = delete;

    /// The program linked from exactly these stage texts, or none. The pointer stays valid
    /// until the cache is emptied.
    const Program* Find(const std::string& vertex, const std::string& fragment) const;
    /// Keeps a program just linked from these stage texts and returns it; the cache owns its
    /// GL name from now on.
    const Program& Add(const std::string& vertex, const std::string& fragment, Program program);
    std::size_t Size() const { return programs_.size(); }
    /// Programs linked since the cache was made (each source once).
    std::size_t LinkCount() const { return links_; }

  private:
    static std::string Key(const std::string& vertex, const std::string& fragment);

    std::unordered_map<std::string, Program> programs_;
    std::size_t links_ = 0;
};

}  // namespace turnery
