#pragma once
// Image: 8-bit RGBA pixels on the CPU, rows from the bottom (as the GPU reads them back and as
// screen positions count: pixel (0, 0) is the lower-left corner).
//
// Used for pixels read back from the GPU (screenshots, tests) and saved as PNG.

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace turnery {

struct Image {
    /// Size in pixels.
    int width = 0;
    int height = 0;
    /// width × height × 4 bytes, row 0 at the bottom.
    std::vector<std::uint8_t> rgba;

    /// The pixel at (x, y) from the lower-left corner; throws std::out_of_range outside.
    std::array<std::uint8_t, 4> Pixel(int x, int y) const;
    /// Writes a PNG (top row first, as image files are). Throws std::runtime_error naming the
    /// file when it cannot be written.
    void SavePng(const std::filesystem::path& file) const;
};

/// Reverses the order of the rows of width × height RGBA pixels in place: image files and
/// decoders give the top row first, the GPU and Image the bottom row.
void FlipRows(std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace turnery
