#pragma once
// The OpenGL ES 3.0 header, included only by the renderer's own sources.
//
// Everything the renderer calls is in OpenGL ES 3.0 and WebGL 2 alike, so the browser build
// can reuse it unchanged.

#include <GLES3/gl3.h>

namespace turnery::gl {

/// True when CheckError asks the driver for errors: in debug builds (and so in the tests).
/// A release build never asks, because glGetError makes the CPU wait for the GPU (in a
/// browser, for the GPU process), which costs more than the frame's own work.
#ifdef NDEBUG
inline constexpr bool kChecksErrors = false;
#else
inline constexpr bool kChecksErrors = true;
#endif

/// Logs (once per call site text) any pending GL error, naming the operation; does nothing
/// unless kChecksErrors.
void CheckErrorNow(const char* operation);

inline void CheckError(const char* operation) {
    if constexpr (kChecksErrors) CheckErrorNow(operation);
}

}  // namespace turnery::gl
