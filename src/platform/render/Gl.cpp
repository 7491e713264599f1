#include "platform/render/Gl.h"

#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace turnery::gl {

void CheckErrorNow(const char* operation) {
    // Each error is reported once per operation, so a fault in a per-frame call does not flood
    // the log.
    static std::set<std::pair<std::string, GLenum>> reported;
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        if (!reported.emplace(operation, error).second) continue;
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", error);
        Log::Error(std::string("GL error ") + code + " while " + operation);
    }
}

}  // namespace turnery::gl
