#pragma once
// PictureHeader: the kind and size a PNG or JPEG file claims, read from its first bytes
// without decoding anything, so that a picture too large to take is refused with its size.
//
//   PictureHeader h = PictureHeader::Read(bytes);
//   if (h.kind == PictureHeader::Kind::Png && h.width > 8192) ...
//
// PNG: the signature and the IHDR chunk that must follow it. JPEG: the start marker, then
// segment after segment up to the first frame header (SOF0 … SOF15 but DHT, JPG and DAC).
// Only the claim is read; whether the rest decodes is the decoder's business.

#include <cstdint>
#include <span>

namespace turnery::Gallery {

struct PictureHeader {
    /// What the bytes start as.
    enum class Kind { Unknown, Png, Jpeg };

    /// The file kind.
    Kind kind = Kind::Unknown;
    /// The size claimed, pixels; 0 when no header giving it was found.
    std::int64_t width = 0;
    std::int64_t height = 0;

    /// Reads the claim of `bytes`.
    static PictureHeader Read(std::span<const std::uint8_t> bytes);
};

}  // namespace turnery::Gallery
