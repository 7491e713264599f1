#pragma once
// The OpenGL ES 3.0 header, included only by the renderer's own sources.
//
// Everything the renderer calls is in OpenGL ES 3.0 and WebGL 2 alike, so the browser build
// can reuse it unchanged.

#include <GLES3/gl3.h>

namespace turnery::gl {

/// Logs (once per call site text) any pending GL error, naming the operation.
void CheckError(const char* operation);

}  // namespace turnery::gl
