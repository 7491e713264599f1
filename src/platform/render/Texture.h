#pragma once
// Texture: an 8-bit RGBA picture that shaders sample.
//
// Made from a PNG or JPEG file or from raw pixels (rows from the bottom, so texture
// coordinate (0, 0) is the picture's lower-left corner). The pixels stay on the CPU and are
// uploaded to the current device on first use, and again for a later device. A file that is
// missing, unreadable or not a picture is a std::runtime_error naming the file.
//
// RenderTexture derives from it, so a render texture can be set on a material like any other.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace turnery {

enum class TextureWrap { Repeat, Clamp };
/// Point: nearest texel. Bilinear: blends four texels. Trilinear: bilinear within a mipmap chain
/// that is built on upload (choose it before first use), for pictures drawn smaller than they are.
enum class TextureFilter { Point, Bilinear, Trilinear };

class Texture {
  public:
    /// Decodes a PNG or JPEG file.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
    /// Decodes PNG or JPEG bytes; `name` labels errors.
    static std::shared_ptr<Texture> FromEncoded(std::span<const std::uint8_t> bytes,
                                                const std::string& name);
    /// Wraps width × height × 4 bytes, rows from the bottom. Throws std::invalid_argument when
    /// the size is not positive or the byte count does not match.
    static std::shared_ptr<Texture> FromPixels(int width, int height,
                                               std::vector<std::uint8_t> rgba,
                                               std::string name = "pixels");

    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// The file path or the name given when made.
    const std::string& Name() const { return name_; }
    /// CPU pixels, rows from the bottom (empty for a render texture).
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    /// The CPU pixels for changing in place (keep their count); the texture uploads them
    /// again, into the same GPU texture, before it is next used.
    std::vector<std::uint8_t>& EditPixels() {
        pixelsChanged_ = true;
        return pixels_;
    }

    /// Replaces a picture's pixels with `rgba` at a new size (same rules as FromPixels); the
    /// GPU texture is made anew at its next use. Throws std::logic_error for a render texture.
    void Resize(int width, int height, std::vector<std::uint8_t> rgba);

    /// How coordinates outside 0…1 are read.
    TextureWrap wrap = TextureWrap::Repeat;
    /// How texels are filtered when sampled.
    TextureFilter filter = TextureFilter::Bilinear;

    /// The GL texture on the current device, uploaded first if needed; 0 when there is no
    /// device or the texture cannot be put on it (logged once).
    virtual std::uint32_t DeviceHandle();

    /// The wrap and filters a graphics device last set on the GL texture `handle` (GL enum
    /// values), so drawing with them again sets nothing; cleared whenever the GL texture is
    /// made anew, whose name may be one freed before.
    struct Sampling {
        std::uint32_t handle = 0;
        int wrap = 0;
        int minFilter = 0;
        int magFilter = 0;
        bool operator==(const Sampling&) const = default;
    };
    Sampling appliedSampling;

  protected:
    Texture(int width, int height, std::string name);
    /// Deletes the GL texture when it belongs to the current device.
    void FreeHandle();

    int width_;
    int height_;
    std::string name_;
    std::vector<std::uint8_t> pixels_;
    std::uint32_t handle_ = 0;
    std::uint64_t deviceId_ = 0;
    bool uploadFailureLogged_ = false;
    bool pixelsChanged_ = false;
};

}  // namespace turnery
