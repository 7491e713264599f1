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
//
// A render texture whose contents exist nowhere else (the paint of a piece) can keep a CPU
// copy of them, for a GPU context that is lost and replaced: KeepContents() asks for it, and
// while keeping is switched on (SetKeeping, by a backend whose context can be lost) the
// device records which texels each draw, clear and copy into it may change, SaveKept()
// reads those back, and RestoreKept() makes every kept texture on a new device from its
// copy. Whole clears and copies from a texture whose copy is current follow on the CPU
// without reading anything back. Without the switch a kept texture costs nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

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

    /// Reads the pixels back from the device (rows from the bottom); a kept texture that is not
    /// on the current device (or with none) gives its CPU copy.
    Image ReadPixels();
    /// Replaces every texel with `image`'s pixels (rows from the bottom), creating the
    /// texture first when needed. Throws std::invalid_argument when the sizes differ.
    void Upload(const Image& image);

    /// Asks for a CPU copy of the contents (see above); the texture stays kept until it is
    /// released.
    void KeepContents();
    bool KeepsContents() const { return keep_; }
    /// The texels [x0, x1) × [y0, y1) may have changed on the device (a draw or copy into
    /// them); clipped to the texture.
    void MarkChanged(int x0, int y0, int x1, int y1);
    /// Every texel now holds `rgba` (a whole clear).
    void MarkFilled(const std::array<std::uint8_t, 4>& rgba);
    /// Brings `destination`'s copy of [x0, x1) × [y0, y1) along with a GPU copy from `source`.
    static void MarkCopied(const RenderTexture& source, RenderTexture& destination, int x0,
                           int y0, int x1, int y1);

    /// Switches the keeping of kept textures' copies on or off for the whole process. Off at
    /// first; turning it off drops the copies.
    static void SetKeeping(bool on);
    static bool Keeping() { return keeping_; }
    /// Reads back, on the current device, what every kept texture changed since its last save;
    /// returns the texels read.
    static std::size_t SaveKept();
    /// Makes every kept texture that is not on the current device there, from its copy (what
    /// it changed after its last save is lost with the old device).
    static void RestoreKept();
    /// A kept texture's CPU copy, or none (not kept, keeping off, or nothing saved yet).
    const Image* KeptImage() const;

    /// The active render target of the current device, or none for the screen.
    static RenderTexture* Active();
    /// Makes a texture (or, for none, the screen) the target of following draws and clears.
    static void SetActive(RenderTexture* target);

  private:
    struct Kept;
    /// Sets up (or drops) this texture's copy as keeping and KeepContents ask.
    void UpdateKept();

    bool withDepth_;
    bool keep_ = false;
    std::unique_ptr<Kept> kept_;
    static inline bool keeping_ = false;
    std::uint32_t framebuffer_ = 0;
    std::uint32_t depthBuffer_ = 0;
};

}  // namespace turnery
