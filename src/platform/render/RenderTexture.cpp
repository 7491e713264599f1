/*
 * Creates, fills, reads and frees a GL texture with its framebuffer, and mirrors chosen textures
 * in CPU memory. GL names count only together with the device id stored with them, which
 * IsCreated() compares, and Create() replaces names left from an earlier device. A mirrored
 * texture tracks one changed rectangle: the Mark calls widen or settle it, and SaveKept() reads it
 * back and empties it. Functions that bind a framebuffer directly set the device's active target
 * again afterwards. Release() also serves the destructor and a failed Create().
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"

namespace turnery {

/// The CPU copy of a kept texture: its texels once `current`, and the rectangle [x0, x1) ×
/// [y0, y1) the device may have changed since (empty when x0 >= x1).
struct RenderTexture::Kept {
    Image image;
    // False until the image has been filled once; before that its pixels must not be used,
    // whatever the rectangle says.
    bool current = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Clean() const { return x0 >= x1 || y0 >= y1; }
    void MarkClean() { x0 = y0 = x1 = y1 = 0; }
};

namespace {

/// Every texture that asked to be kept, whether or not keeping is on.
std::vector<RenderTexture*>& KeptTextures() {
    // A local static is built on first use, so the list exists whenever a texture registers. It
    // holds plain pointers that own nothing; Release() takes a texture out before it is destroyed.
    static std::vector<RenderTexture*> textures;
    return textures;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, bool withDepth)
    : Texture(width, height, "render texture"), withDepth_(withDepth) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("A render texture needs a positive size, not " +
                                    std::to_string(width) + "×" + std::to_string(height));
    }
    wrap = TextureWrap::Repeat;
}

RenderTexture::~RenderTexture() { Release(); }

void RenderTexture::KeepContents() {
    if (keep_) return;
    keep_ = true;
    KeptTextures().push_back(this);
    UpdateKept();
}

void RenderTexture::UpdateKept() {
    // Both the texture's own request and the process-wide switch are needed, so this runs whenever
    // either is turned on.
    const bool want = keep_ && keeping_;
    if (want && !kept_) {
        kept_ = std::make_unique<Kept>();
        // Made before its copy was asked for: the first save reads it whole.
        if (IsCreated()) MarkChanged(0, 0, width_, height_);
    } else if (!want) {
        kept_.reset();
    }
}

void RenderTexture::SetKeeping(bool on) {
    keeping_ = on;
    for (RenderTexture* texture : KeptTextures()) texture->UpdateKept();
}

// The image may still lag behind the device by the changed rectangle; current only says that it
// was filled once.
const Image* RenderTexture::KeptImage() const {
    return kept_ && kept_->current ? &kept_->image : nullptr;
}

void RenderTexture::MarkChanged(int x0, int y0, int x1, int y1) {
    if (!kept_) return;
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(width_, x1);
    y1 = std::min(height_, y1);
    // A rectangle wholly outside the texture is empty after clipping and must not stretch the
    // recorded one.
    if (x0 >= x1 || y0 >= y1) return;
    Kept& k = *kept_;
    if (k.Clean()) {
        k.x0 = x0, k.y0 = y0, k.x1 = x1, k.y1 = y1;
    } else {
        // One bounding box covers all changes, which may read more than was touched: [0, 10) × [0,
        // 10) joined with [50, 60) × [50, 60) becomes [0, 60) × [0, 60), 3600 texels for 200
        // changed.
        k.x0 = std::min(k.x0, x0), k.y0 = std::min(k.y0, y0);
        k.x1 = std::max(k.x1, x1), k.y1 = std::max(k.y1, y1);
    }
}

void RenderTexture::MarkFilled(const std::array<std::uint8_t, 4>& rgba) {
    if (!kept_) return;
    Kept& k = *kept_;
    k.image.width = width_;
    k.image.height = height_;
    k.image.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    for (std::size_t i = 0; i < k.image.rgba.size(); i += 4) {
        std::memcpy(&k.image.rgba[i], rgba.data(), 4);
    }
    // The fill defines every texel, so the copy becomes current even if nothing was ever saved,
    // and earlier changes no longer need a read.
    k.current = true;
    k.MarkClean();
}

void RenderTexture::MarkCopied(const RenderTexture& source, RenderTexture& destination, int x0,
                               int y0, int x1, int y1) {
    if (!destination.kept_) return;
    const Kept* from = source.kept_.get();
    Kept& to = *destination.kept_;
    // The source's copy can be used only where it matches the device, so its changed rectangle
    // must not overlap the copied one. With changes in [0, 64) × [0, 64), a copy of [64, 128) ×
    // [0, 64) qualifies, because the ranges are half-open and merely touch at 64.
    const bool sourceKnown =
        from && from->current &&
        (from->Clean() || x1 <= from->x0 || from->x1 <= x0 || y1 <= from->y0 || from->y1 <= y0);
    // The destination needs a filled image to write into, and equal sizes let one offset serve
    // both images. Otherwise the area is only marked, and the next save reads it back.
    if (!sourceKnown || !to.current || source.width_ != destination.width_ ||
        source.height_ != destination.height_) {
        destination.MarkChanged(x0, y0, x1, y1);
        return;
    }
    // The source's copy holds those texels as they are on the device: follow on the CPU.
    const auto rowBytes = static_cast<std::size_t>(x1 - x0) * 4;
    // This path does not clip, so the rectangle must lie inside both textures.
    for (int y = y0; y < y1; ++y) {
        const std::size_t offset = (static_cast<std::size_t>(y) * source.width_ + x0) * 4;
        std::memcpy(&to.image.rgba[offset], &from->image.rgba[offset], rowBytes);
    }
}

std::size_t RenderTexture::SaveKept() {
    GraphicsDevice* device = GraphicsDevice::Current();
    if (!keeping_ || !device) return 0;
    std::size_t read = 0;
    std::vector<std::uint8_t> rows;
    for (RenderTexture* texture : KeptTextures()) {
        Kept* k = texture->kept_.get();
        // A texture not on this device holds nothing newer than its copy.
        if (!k || k->Clean() || !texture->IsCreated()) continue;
        // First save of this texture: no part of the image is known yet, so the rectangle is
        // widened to the whole texture, however little was marked.
        if (!k->current) {
            k->image.width = texture->width_;
            k->image.height = texture->height_;
            k->image.rgba.assign(static_cast<std::size_t>(texture->width_) * texture->height_ * 4,
                                 0);
            k->x0 = k->y0 = 0;
            k->x1 = texture->width_;
            k->y1 = texture->height_;
            k->current = true;
        }
        const int w = k->x1 - k->x0;
        const int h = k->y1 - k->y0;
        rows.resize(static_cast<std::size_t>(w) * h * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, texture->framebuffer_);
        glReadPixels(k->x0, k->y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        const auto rowBytes = static_cast<std::size_t>(w) * 4;
        for (int y = 0; y < h; ++y) {
            // The rows read are packed to the rectangle's width, while the image has the texture's
            // full width. For a width of 256 and a rectangle starting at (16, 8), the first row
            // goes to byte (8 × 256 + 16) × 4 = 8256.
            const std::size_t offset =
                (static_cast<std::size_t>(k->y0 + y) * texture->width_ + k->x0) * 4;
            std::memcpy(&k->image.rgba[offset], &rows[static_cast<std::size_t>(y) * rowBytes],
                        rowBytes);
        }
        read += static_cast<std::size_t>(w) * h;
        k->MarkClean();
    }
    // The loop bound framebuffers without telling the device, so its own target is bound again for
    // the draws that follow.
    device->SetActiveTarget(device->ActiveTarget());
    gl::CheckError("saving kept render textures");
    return read;
}

void RenderTexture::RestoreKept() {
    GraphicsDevice::Require("Restoring kept render textures");
    for (RenderTexture* texture : KeptTextures()) {
        // Textures with no filled copy are passed over; DeviceHandle() or Framebuffer() makes them
        // when they are next needed.
        if (texture->KeptImage() && !texture->IsCreated()) texture->Create();
    }
}

bool RenderTexture::IsCreated() const {
    const GraphicsDevice* device = GraphicsDevice::Current();
    // The id is compared because a name from another context means nothing here, or may belong to
    // a different object.
    return handle_ && device && device->Id() == deviceId_;
}

bool RenderTexture::Create() {
    GraphicsDevice& device = GraphicsDevice::Require("Creating a render texture");
    // An existing texture keeps its contents, so callers such as Upload() can call this freely.
    if (IsCreated()) return true;
    // Names from an earlier device went with its context.
    handle_ = 0;
    framebuffer_ = 0;
    depthBuffer_ = 0;
    appliedSampling = {};

    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // Tested before any GL object is generated, so this throw leaves nothing to free.
    if (width_ > maxSize || height_ > maxSize) {
        throw std::runtime_error("A render texture of " + std::to_string(width_) + "×" +
                                 std::to_string(height_) + " exceeds the device's largest, " +
                                 std::to_string(maxSize));
    }
    // The caller's texture binding is remembered, so creating a texture in the middle of other
    // drawing does not change what is sampled.
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // GL's default minifying filter expects mipmaps; with only level 0 present the texture would
    // be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));

    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    GLuint depth = 0;
    if (withDepth_) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // A new texture's contents are undefined; start from transparent black.
        device.ClearScissor();
        // Clears obey the scissor and the write masks, so state left by earlier drawing could
        // otherwise leave old contents in part of the texture.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        device.SetDepthWrite(true);
        glClearColor(0, 0, 0, 0);
        glClearDepthf(1.0f);
        glClear(GL_COLOR_BUFFER_BIT | (withDepth_ ? GL_DEPTH_BUFFER_BIT : 0));
    }
    // Stored before the status is acted on: Release() below finds the new objects through these
    // members and deletes them if the framebuffer is incomplete.
    handle_ = texture;
    deviceId_ = device.Id();
    framebuffer_ = framebuffer;
    depthBuffer_ = depth;
    if (kept_ && kept_->current && status == GL_FRAMEBUFFER_COMPLETE) {
        // Made again on a later device: it starts from its copy. What changed after the last
        // save went with the earlier device.
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE,
                        kept_->image.rgba.data());
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
        kept_->MarkClean();
    } else if (kept_) {
        // The clear above left transparent black, so the copy can be filled to match without a
        // read.
        MarkFilled({0, 0, 0, 0});
    }
    device.SetActiveTarget(device.ActiveTarget());  // the target bound before
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        throw std::runtime_error("The device cannot draw into a render texture of " +
                                 std::to_string(width_) + "×" + std::to_string(height_));
    }
    gl::CheckError("creating a render texture");
    return true;
}

void RenderTexture::Release() {
    GraphicsDevice* device = GraphicsDevice::Current();
    // Done before the framebuffer is deleted, so the device does not go on holding a target that
    // is gone.
    if (device) device->ForgetTarget(this);
    // Objects are deleted only on the device that made them; on another one the same numbers could
    // name someone else's objects.
    if (IsCreated()) {
        const GLuint framebuffer = framebuffer_;
        const GLuint depth = depthBuffer_;
        glDeleteFramebuffers(1, &framebuffer);
        if (depth) glDeleteRenderbuffers(1, &depth);
    }
    framebuffer_ = 0;
    depthBuffer_ = 0;
    FreeHandle();
    // Released contents are gone: nothing is kept of them.
    if (keep_) {
        // The request ends with the contents, so a texture created again after Release() needs a
        // new KeepContents() call.
        keep_ = false;
        kept_.reset();
        auto& kept = KeptTextures();
        kept.erase(std::remove(kept.begin(), kept.end(), this), kept.end());
    }
}

std::uint32_t RenderTexture::DeviceHandle() {
    if (!GraphicsDevice::Current()) return 0;
    if (!IsCreated()) Create();
    return handle_;
}

std::uint32_t RenderTexture::Framebuffer() {
    // Unlike DeviceHandle(), this has no quiet answer without a device: Create() throws.
    if (!IsCreated()) Create();
    return framebuffer_;
}

void RenderTexture::Upload(const Image& image) {
    // The byte count is tested as well as the size, because GL reads width × height × 4 bytes from
    // the pointer without knowing where the buffer ends.
    if (image.width != width_ || image.height != height_ ||
        image.rgba.size() != static_cast<std::size_t>(width_) * height_ * 4) {
        throw std::invalid_argument("A " + std::to_string(image.width) + "×" +
                                    std::to_string(image.height) +
                                    " image cannot fill a render texture of " +
                                    std::to_string(width_) + "×" + std::to_string(height_));
    }
    Create();
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, handle_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.rgba.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    if (kept_) {
        // The whole content is known here, so the copy is replaced directly and the next save has
        // nothing to read for it.
        kept_->image = image;
        kept_->current = true;
        kept_->MarkClean();
    }
    gl::CheckError("filling a render texture");
}

Image RenderTexture::ReadPixels() {
    // Off its device (the context lost, not yet made again) a kept texture is its copy.
    if (const Image* kept = KeptImage(); kept && !IsCreated()) return *kept;
    GraphicsDevice& device = GraphicsDevice::Require("Reading a render texture");
    Image image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    // Framebuffer() creates a missing texture first, so reading one never drawn into gives
    // transparent black.
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    device.SetActiveTarget(device.ActiveTarget());
    gl::CheckError("reading a render texture");
    return image;
}

RenderTexture* RenderTexture::Active() {
    const GraphicsDevice* device = GraphicsDevice::Current();
    // None can mean either the screen or no device at all, whereas SetActive() throws without a
    // device.
    return device ? device->ActiveTarget() : nullptr;
}

void RenderTexture::SetActive(RenderTexture* target) {
    GraphicsDevice::Require("Setting the render target").SetActiveTarget(target);
}

}  // namespace turnery
