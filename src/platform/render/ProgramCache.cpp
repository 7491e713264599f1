#include "platform/render/ProgramCache.h"

#include "platform/render/Gl.h"

namespace turnery {

ProgramCache::~ProgramCache() {
    for (const auto& [key, program] : programs_) glDeleteProgram(program.name);
}

std::string ProgramCache::Key(const std::string& vertex, const std::string& fragment) {
    // The vertex text's length first, so no two pairs of texts share a key.
    return std::to_string(vertex.size()) + ':' + vertex + fragment;
}

const ProgramCache::Program* ProgramCache::Find(const std::string& vertex,
                                                const std::string& fragment) const {
    const auto it = programs_.find(Key(vertex, fragment));
    return it == programs_.end() ? nullptr : &it->second;
}

const ProgramCache::Program& ProgramCache::Add(const std::string& vertex,
                                               const std::string& fragment, Program program) {
    auto [it, added] = programs_.try_emplace(Key(vertex, fragment), std::move(program));
    if (!added) {
        // Linked twice from the same texts: keep the first, which shaders may already use.
        glDeleteProgram(program.name);
        return it->second;
    }
    ++links_;
    return it->second;
}

}  // namespace turnery
