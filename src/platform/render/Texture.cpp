/*
 * Keeps a picture's pixels on the CPU and creates or refreshes its GL texture when DeviceHandle()
 * is called. Load() passes file bytes to FromEncoded(), which decodes and flips them and hands
 * them to FromPixels(), where the size is checked. The GL name is valid only together with the
 * device id stored beside it; a mismatch leads to a new upload from the CPU pixels. EditPixels()
 * marks a change that the next DeviceHandle() copies into the existing texture, while Resize()
 * drops the GL texture so that it is created again.
 */
#include "platform/render/Texture.h"

#include <stb_image.h>

#include <limits>
#include <stdexcept>

#include "platform/core/FileBytes.h"
#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Image.h"

namespace turnery {

Texture::Texture(int width, int height, std::string name)
    : width_(width), height_(height), name_(std::move(name)) {}

Texture::~Texture() { FreeHandle(); }

// A GL name means something only in the context that made it. With another device current, the
// same number could belong to a different texture, so the handle is then forgotten without a
// delete call.
void Texture::FreeHandle() {
    const GraphicsDevice* device = GraphicsDevice::Current();
    if (handle_ && device && device->Id() == deviceId_) {
        const GLuint handle = handle_;
        glDeleteTextures(1, &handle);
    }
    handle_ = 0;
    deviceId_ = 0;
    // GL may give the freed name to a new texture; a remembered sampling state would then wrongly
    // match it.
    appliedSampling = {};
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(file);
    if (!bytes) throw std::runtime_error("Cannot read picture file '" + file.string() + "'");
    return FromEncoded(*bytes, file.string());
}

std::shared_ptr<Texture> Texture::FromEncoded(std::span<const std::uint8_t> bytes,
                                              const std::string& name) {
    if (bytes.empty()) throw std::runtime_error("Picture file '" + name + "' is empty");
    // stb_image takes the length as an int, so a larger size must be refused before the cast
    // below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::runtime_error("Picture file '" + name + "' is too large");
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, so a grey or RGB picture
    // also arrives as RGBA. `channels` receives the file's own count and is not used.
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                             &height, &channels, 4);
    if (!decoded) {
        const char* reason = stbi_failure_reason();
        throw std::runtime_error("Picture file '" + name + "' is not a readable PNG or JPEG (" +
                                 (reason ? reason : "unknown reason") + ")");
    }
    std::vector<std::uint8_t> rgba(decoded, decoded + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(decoded);
    // stb_image delivers the top row first, while textures here keep the bottom row first.
    FlipRows(rgba, width, height);
    return FromPixels(width, height, std::move(rgba), name);
}

namespace {

void CheckPixels(int width, int height, const std::vector<std::uint8_t>& rgba,
                 const std::string& name) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("Texture '" + name + "' needs a positive size");
    }
    // The factors are widened before multiplying, so a large picture does not overflow int. A 2×3
    // picture needs exactly 24 bytes.
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw std::invalid_argument("Texture '" + name + "': " + std::to_string(rgba.size()) +
                                    " bytes do not make " + std::to_string(width) + "×" +
                                    std::to_string(height) + " RGBA pixels");
    }
}

}  // namespace

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                             std::string name) {
    CheckPixels(width, height, rgba, name);
    std::shared_ptr<Texture> texture(new Texture(width, height, std::move(name)));
    texture->pixels_ = std::move(rgba);
    return texture;
}

// The new pixels are checked before anything changes, so a rejected call leaves the old picture
// intact. Empty CPU pixels mark a texture whose contents exist only on the GPU.
void Texture::Resize(int width, int height, std::vector<std::uint8_t> rgba) {
    if (pixels_.empty()) {
        throw std::logic_error("Texture '" + name_ + "' is drawn on the GPU and cannot be resized");
    }
    CheckPixels(width, height, rgba, name_);
    // An in-place refill works only at the same size, so the GL texture has to go. The next
    // DeviceHandle() then uploads everything, which is why no pending change is left marked below.
    FreeHandle();
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    pixelsChanged_ = false;
}

std::uint32_t Texture::DeviceHandle() {
    const GraphicsDevice* device = GraphicsDevice::Current();
    if (!device) return 0;
    if (handle_ && deviceId_ == device->Id()) {
        if (pixelsChanged_) {
            // Same size, new texels: refill the GPU texture in place.
            pixelsChanged_ = false;
            // EditPixels() hands out the vector itself, so its length may have changed.
            // glTexSubImage2D would read past the end of a shorter one. The flag is already
            // cleared, so this is logged once per edit, and the old GPU contents stay in use.
            if (pixels_.size() != static_cast<std::size_t>(width_) * height_ * 4) {
                Log::Error("Texture '" + name_ + "': its pixels no longer match its size; the " +
                           "change is not uploaded");
                return handle_;
            }
            // The caller may have a texture bound on the active unit, so that binding is restored
            // after the refill.
            GLint previous = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
            glBindTexture(GL_TEXTURE_2D, handle_);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE,
                            pixels_.data());
            // The smaller mipmap levels still show the old texels until they are rebuilt from
            // level 0.
            if (filter == TextureFilter::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
            gl::CheckError("updating a texture");
        }
        return handle_;
    }
    // Any handle still held here belongs to another device, so it is dropped without deleting. The
    // zero also means that a texture refused below is tested again on the next call.
    handle_ = 0;
    deviceId_ = device->Id();
    appliedSampling = {};

    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // Either side alone can exceed the limit: with a limit of 4096, a 5000×100 picture is refused.
    // The flag keeps repeated draws from logging it again.
    if (width_ > maxSize || height_ > maxSize) {
        if (!uploadFailureLogged_) {
            uploadFailureLogged_ = true;
            Log::Error("Texture '" + name_ + "' (" + std::to_string(width_) + "×" +
                       std::to_string(height_) + ") exceeds the device's largest texture, " +
                       std::to_string(maxSize) + " pixels; it is drawn white");
        }
        return 0;
    }
    // The full upload below already includes any edits made so far.
    pixelsChanged_ = false;
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels_.data());
    if (filter == TextureFilter::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
    // GL's default minifying filter expects mipmaps, and without them the texture would count as
    // incomplete. Linear filtering makes it usable with level 0 alone.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::CheckError("uploading a texture");
    handle_ = handle;
    return handle_;
}

}  // namespace turnery
