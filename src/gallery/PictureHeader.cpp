/*
 * Recognises PNG and JPEG bytes and takes the claimed size from fixed offsets, keeping no state
 * between calls. Read tests the PNG signature first, then the JPEG start bytes, and walks the JPEG
 * segments until a frame header. Each way out returns what was filled in so far, so a known kind
 * with size 0 × 0 means that no size was found, not that the picture is refused.
 */
#include "gallery/PictureHeader.h"

#include <algorithm>
#include <array>

namespace turnery::Gallery {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Checks no bounds: the caller makes sure that at + count bytes exist. The bytes 02 00 give 2 ×
// 256 + 0 = 512.
std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

bool IsFrameHeader(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

PictureHeader PictureHeader::Read(std::span<const std::uint8_t> bytes) {
    PictureHeader header;
    if (bytes.size() >= kPngSignature.size() &&
        std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
        header.kind = Kind::Png;
        // Length (4), "IHDR" (4), width (4), height (4).
        if (bytes.size() >= 24 && bytes[12] == 'I' && bytes[13] == 'H' && bytes[14] == 'D' &&
            bytes[15] == 'R') {
            header.width = BigEndian(bytes, 16, 4);
            header.height = BigEndian(bytes, 20, 4);
        }
        return header;
    }
    if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF) {
        return header;
    }
    header.kind = Kind::Jpeg;
    // The size: segment after segment up to the first frame header.
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) return header;  // not at a marker: leave it to the decoder
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without length
            at += 2;
            continue;
        }
        const std::uint32_t length = BigEndian(bytes, at + 2, 2);
        // The length counts its own two bytes, so a value below 2 is malformed.
        if (length < 2) return header;
        if (IsFrameHeader(marker)) {
            // Length (2), precision (1), height (2), width (2).
            if (at + 9 <= bytes.size()) {
                header.height = BigEndian(bytes, at + 5, 2);
                header.width = BigEndian(bytes, at + 7, 2);
            }
            return header;
        }
        // The marker's two bytes are not part of the length: a segment at 2 with length 16 puts
        // the next marker at 20.
        at += 2 + length;
    }
    return header;
}

}  // namespace turnery::Gallery
