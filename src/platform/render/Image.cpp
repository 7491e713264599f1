/*
 * Reads single pixels from, saves and flips 8-bit RGBA buffers whose rows lie tightly packed, so
 * all three index by width × 4 bytes per row.
 */
#include "platform/render/Image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace turnery {

std::array<std::uint8_t, 4> Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw std::out_of_range("Pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") lies outside a " + std::to_string(width) + "×" +
                                std::to_string(height) + " image");
    }
    // In a 3-pixel-wide image, pixel (1, 1) starts at byte (1 × 3 + 1) × 4 = 16.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Image::SavePng(const std::filesystem::path& file) const {
    // The sign tests come first, so the cast never sees a negative width.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        throw std::runtime_error("Cannot write '" + file.string() + "': the image is empty");
    }
    // A negative stride walks the rows from the top, as the file stores them.
    const int stride = width * 4;
    // For a 3×2 image the stride is 12 and the top row starts at byte 12; the writer then steps
    // back to byte 0.
    const std::uint8_t* top = rgba.data() + static_cast<std::size_t>(height - 1) * stride;
    if (!stbi_write_png(file.string().c_str(), width, height, 4, top, -stride)) {
        throw std::runtime_error("Cannot write picture file '" + file.string() + "'");
    }
}

void FlipRows(std::vector<std::uint8_t>& rgba, int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Stopping at half the height keeps pairs from being swapped back; with height 5, rows 0 and 4
    // then 1 and 3 trade places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    }
}

}  // namespace turnery
