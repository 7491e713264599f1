#pragma once
// PictureLoader: turns a picture file from the device, untrusted, into a decal texture.
//
//   std::shared_ptr<Texture> t = PictureLoader::Load("/pictures/photo.png", 512);
//
// In order, each step refusing before the next costs anything:
//   1. the path names an existing regular file (else MissingFile);
//   2. the file holds at most kMaxFileBytes (read no further than that);
//   3. its bytes start as a PNG or a JPEG, and the header alone (nothing decoded yet) gives a
//      size of at most kMaxSide on either side and kMaxPixels in all;
//   4. it decodes completely, to the size the header gave;
//   5. a picture whose longer side is over `maxSide` is resampled down to it, keeping the
//      aspect (2000 × 1000 at 512 becomes 512 × 256), with an sRGB-aware filter weighted by
//      alpha, so transparent parts stay transparent and cut-outs stay cut-outs.
// The texture is clamped at its edges and sampled through a mipmap chain built on upload.
// Every refusal in steps 2 to 4 is a NotAPicture whose message names the file and the
// reason; nothing else is changed.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/render/Texture.h"

namespace turnery::Gallery {

class PictureLoader {
  public:
    /// Any refusal; the message names the file and the reason for the log, `plain` says
    /// why in words for the player ("is damaged or cut short.", after the file's name).
    class Error : public std::runtime_error {
      public:
        Error(const std::string& message, std::string plainReason)
            : std::runtime_error(message), plain(std::move(plainReason)) {}
        std::string plain;
    };
    /// The path names no regular file (none, empty, missing, a folder, a device).
    class MissingFile : public Error {
      public:
        explicit MissingFile(const std::string& message)
            : Error(message, "cannot be found or opened.") {}
    };
    /// The file exists but gives no picture: too large, not a PNG or JPEG, or broken.
    class NotAPicture : public Error {
      public:
        using Error::Error;
    };

    /// Largest side accepted, pixels.
    static constexpr int kMaxSide = 8192;
    /// Most pixels accepted (width × height): 40 megapixels.
    static constexpr std::int64_t kMaxPixels = 40'000'000;
    /// Largest file accepted, bytes: 32 MiB.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{32} << 20;

    /// Loads the picture file `file`, its longer side scaled down to at most `maxSide`
    /// pixels (positive). Throws MissingFile or NotAPicture.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file, int maxSide);
    /// The same from bytes already read; `name` is the file named in messages. Throws
    /// NotAPicture.
    static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes,
                                           const std::string& name, int maxSide);
    /// The size a width × height picture is given for `maxSide`: unchanged when it fits, else
    /// the longer side becomes maxSide and the shorter is scaled alike (rounded, at least 1).
    static std::pair<int, int> FittedSize(int width, int height, int maxSide);
};

}  // namespace turnery::Gallery
