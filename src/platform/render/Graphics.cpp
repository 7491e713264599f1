/*
 * Issues immediate draws, clears and copies on the current device, which each call first obtains
 * through Require. State that the device caches, such as depth writes, the scissor and the active
 * target, is changed through the device, so that its record and GL stay in step. Clears and copies
 * also tell the render textures which texels they wrote, since GL calls made here would otherwise
 * go unnoticed by them.
 */
#include "platform/render/Graphics.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"

namespace turnery {

void Graphics::DrawMeshNow(const std::shared_ptr<Mesh>& mesh, const Matrix4& objectToWorld) {
    GraphicsDevice& device = GraphicsDevice::Require("Drawing a mesh");
    if (!device.HasActivePass()) {
        throw std::logic_error("Drawing a mesh needs an active pass (Material::SetPass)");
    }
    // Activating a pass resets the object matrix to identity, so it has to be set after the pass
    // and before the draw. DrawMesh's result is dropped: a null or empty mesh draws nothing and
    // does not throw.
    device.SetObjectMatrix(objectToWorld);
    device.DrawMesh(mesh);
}

void Graphics::Clear(const Color& color, bool clearColor, bool clearDepth) {
    GraphicsDevice& device = GraphicsDevice::Require("Clearing the render target");
    GLbitfield mask = 0;
    if (clearColor) {
        // glClear obeys the colour mask, so all channels are opened first.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(color.r, color.g, color.b, color.a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (clearDepth) {
        device.SetDepthWrite(true);  // a pass without depth writes would mask the clear
        glClearDepthf(1.0f);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    // glClear also obeys the scissor. It is lifted even when both flags are false, and it is not
    // put back afterwards.
    device.ClearScissor();
    if (mask) glClear(mask);
    if (clearColor && device.ActiveTarget()) {
        auto byte = [](float v) {
            // Rounds to the nearest byte after clamping: 0.5 gives 127.5 + 0.5, so 128, and 1.5
            // gives 255.
            return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        device.ActiveTarget()->MarkFilled({byte(color.r), byte(color.g), byte(color.b),
                                           byte(color.a)});
    }
    gl::CheckError("clearing");
}

void Graphics::CopyTexture(RenderTexture& source, RenderTexture& destination) {
    CopyTexture(source, destination, 0, 0, source.Width(), source.Height());
}

void Graphics::CopyTexture(RenderTexture& source, RenderTexture& destination, int x, int y,
                           int width, int height) {
    GraphicsDevice& device = GraphicsDevice::Require("Copying a render texture");
    if (source.Width() != destination.Width() || source.Height() != destination.Height()) {
        throw std::invalid_argument(
            "Copying a render texture needs equal sizes: " + std::to_string(source.Width()) + "×" +
            std::to_string(source.Height()) + " into " + std::to_string(destination.Width()) + "×" +
            std::to_string(destination.Height()));
    }
    if (&source == &destination) return;
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    // A negative size counts as zero and ends in the empty check below. In a texture 256 wide, x
    // -10 with width 50 gives the span 0 to 40.
    const int x1 = std::min(source.Width(), x + std::max(0, width));
    const int y1 = std::min(source.Height(), y + std::max(0, height));
    if (x0 >= x1 || y0 >= y1) return;
    // Both made first: making a texture binds framebuffers of its own, which would undo the
    // read binding of the source.
    const GLuint from = source.Framebuffer();
    const GLuint to = destination.Framebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    RenderTexture::MarkCopied(source, destination, x0, y0, x1, y1);
    // The blit left different read and draw framebuffers bound; setting the same target again
    // restores both, and the viewport.
    device.SetActiveTarget(device.ActiveTarget());
    gl::CheckError("copying a render texture");
}

void Graphics::SetScissor(int x, int y, int width, int height) {
    GraphicsDevice::Require("Limiting draws to a rectangle").SetScissor(x, y, width, height);
}

void Graphics::ClearScissor() {
    GraphicsDevice::Require("Lifting the draw rectangle").ClearScissor();
}

void Graphics::Finish() {
    // Called only for its check that a device is current.
    GraphicsDevice::Require("Finishing the GPU's work");
    glFinish();
}

}  // namespace turnery
