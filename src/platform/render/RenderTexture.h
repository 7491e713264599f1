#pragma once
// RenderTexture: a texture on the GPU that can be drawn into.
//
// 8 bits per channel RGBA, wrap mode repeat, optionally with a depth buffer (none by
// default). Create() puts it on the current device at once (cleared to transparent black);
// Release() frees the device memory; IsCreated() tells whether it exists on the current
// device. Sampling a render texture that is not created creates it.
//
// The active render target is the device's: SetActive(texture) makes a texture current,
// SetActive(nullptr) the screen; remember Active() first to restore it afterwards.

#include <cstdint>

#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace turnery {

class RenderTexture : public Texture {
  public:
    /// A texture of the given size in pixels, not yet on the device. Throws
    /// std::invalid_argument for a size that is not positive.
    RenderTexture(int width, int height, bool withDepth = false);
    /// Releases the device memory.
    ~RenderTexture() override;

    /// Makes the texture on the current device unless it exists there already; true when it
    /// exists afterwards. Throws std::logic_error without a device, std::runtime_error when
    /// the device cannot make it.
    bool Create();
    /// Frees the device memory if the texture exists on the current device; the screen
    /// becomes the active target if this texture was.
    void Release();
    bool IsCreated() const;
    bool HasDepth() const { return withDepth_; }

    /// Creates the texture if needed; 0 without a device.
    std::uint32_t DeviceHandle() override;
    /// The framebuffer drawing into this texture, created if needed.
    std::uint32_t Framebuffer();

    /// Reads the pixels back from the device (rows from the bottom).
    Image ReadPixels();
    /// Replaces every texel with `image`'s pixels (rows from the bottom), creating the
    /// texture first when needed. Throws std::invalid_argument when the sizes differ.
    void Upload(const Image& image);

    /// The active render target of the current device, or none for the screen.
    static RenderTexture* Active();
    /// Makes a texture (or, for none, the screen) the target of following draws and clears.
    static void SetActive(RenderTexture* target);

  private:
    bool withDepth_;
    std::uint32_t framebuffer_ = 0;
    std::uint32_t depthBuffer_ = 0;
};

}  // namespace turnery
