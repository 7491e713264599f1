#pragma once
// PictureCodec: the PNG and JPEG decoders and the resampler behind the picture loader.
//
//   PictureCodec::Info info = PictureCodec::Probe(bytes);       // the header only
//   PictureCodec::Pixels p = PictureCodec::Decode(bytes);        // RGBA, top row first
//   PictureCodec::Pixels small = PictureCodec::Resize(p, 512, 256);
//
// PNG goes through libpng and JPEG through libjpeg-turbo, both long fuzzed upstream, from
// memory only. Decode reads the header first and refuses a picture over kMaxDecodeSide on a
// side or kMaxDecodePixels in all before it allocates for the pixels, whoever calls it; a
// truncated picture is a failure (not a picture padded with grey), and so is a JPEG of more
// than kMaxJpegScans scans (a progressive picture can make the decoder pass over its whole
// size once per scan). Every PNG colour type becomes RGBA, transparency kept; grey and colour
// JPEGs become opaque RGBA. The resampler is stb_image_resize with its sRGB-aware filter,
// weighted by alpha so that a cut-out keeps clean edges.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace turnery::Gallery {

class PictureCodec {
  public:
    /// What a header says.
    struct Info {
        /// Size in pixels.
        int width = 0;
        int height = 0;
        /// Why the header could not be read; empty when it could.
        std::string failure;
    };
    /// Decoded 8-bit RGBA pixels, top row first; empty rgba when decoding failed.
    struct Pixels {
        /// Size in pixels.
        int width = 0;
        int height = 0;
        /// width × height × 4 bytes.
        std::vector<std::uint8_t> rgba;
        /// Why decoding failed; empty on success.
        std::string failure;
    };

    /// Largest side decoded, pixels.
    static constexpr int kMaxDecodeSide = 8192;
    /// Most pixels decoded: 40 megapixels.
    static constexpr std::int64_t kMaxDecodePixels = 40'000'000;
    /// Most scans of one JPEG.
    static constexpr int kMaxJpegScans = 256;

    /// Reads the header of PNG or JPEG bytes, decoding no pixels.
    static Info Probe(std::span<const std::uint8_t> bytes);
    /// Decodes PNG or JPEG bytes to RGBA.
    static Pixels Decode(std::span<const std::uint8_t> bytes);
    /// `source` resampled to `width` × `height` (both positive); empty rgba with a failure
    /// text when the resampler cannot.
    static Pixels Resize(const Pixels& source, int width, int height);
};

}  // namespace turnery::Gallery
