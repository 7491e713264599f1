#pragma once
// Graphics: immediate drawing commands on the current device.
//
//   Material::SetPass(0) activates a material's pass; DrawMeshNow then draws a mesh with it
//   into the active render target, at once, outside the scene's own drawing.
//   Clear clears the active target's colour and/or depth.
//   CopyTexture copies a whole render texture into another of the same size on the GPU.
//   Finish waits until the GPU has carried out every command issued so far (for timing).
// Each throws std::logic_error when no graphics device is current.

#include <memory>

#include "platform/core/Math.h"

namespace turnery {

class Mesh;
class RenderTexture;

class Graphics {
  public:
    /// Draws the mesh with the active pass and the given object-to-world matrix. Throws
    /// std::logic_error when no pass is active.
    static void DrawMeshNow(const std::shared_ptr<Mesh>& mesh, const Matrix4& objectToWorld);
    /// Clears the active target; depth clears to the far plane.
    static void Clear(const Color& color, bool clearColor = true, bool clearDepth = true);
    /// Copies all texels of `source` into `destination` (both created if needed). Throws
    /// std::invalid_argument when their sizes differ.
    static void CopyTexture(RenderTexture& source, RenderTexture& destination);
    /// Copies the texels [x, x + width) × [y, y + height) (from the lower-left corner) of
    /// `source` into the same place of `destination`; the rectangle is clipped to the
    /// textures. Throws std::invalid_argument when their sizes differ.
    static void CopyTexture(RenderTexture& source, RenderTexture& destination, int x, int y,
                            int width, int height);
    /// Limits the draws that follow to the pixels [x, x + width) × [y, y + height) of the
    /// active target, until ClearScissor (Clear lifts it too).
    static void SetScissor(int x, int y, int width, int height);
    /// Lets draws reach the whole target again.
    static void ClearScissor();
    /// Blocks until all commands issued to the device have completed.
    static void Finish();
};

}  // namespace turnery
