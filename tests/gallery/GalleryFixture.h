#pragma once
// Files for the gallery's tests: a fresh folder per test, and PNG and JPEG pictures encoded
// here from pixels chosen by the test.

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/ScratchFolder.h"

namespace turnery::testing {

/// RGBA of pixel (x, y), y counted from the top row as picture files store them.
using PixelFunction = std::function<std::array<std::uint8_t, 4>(int x, int y)>;

/// Encoded picture bytes of `width` × `height` pixels.
inline std::vector<std::uint8_t> EncodePicture(int width, int height, const PixelFunction& pixel,
                                               bool jpeg) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto p = pixel(x, y);
            std::copy(p.begin(), p.end(),
                      rgba.begin() + (static_cast<std::ptrdiff_t>(y) * width + x) * 4);
        }
    }
    std::vector<std::uint8_t> bytes;
    auto sink = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), begin, begin + size);
    };
    const int ok =
        jpeg ? stbi_write_jpg_to_func(sink, &bytes, width, height, 4, rgba.data(), 90)
             : stbi_write_png_to_func(sink, &bytes, width, height, 4, rgba.data(), width * 4);
    EXPECT_TRUE(ok) << "encoding a test picture";
    return bytes;
}

/// A picture of one colour.
inline std::vector<std::uint8_t> PlainPicture(int width, int height, bool jpeg = false,
                                              std::array<std::uint8_t, 4> colour = {200, 120, 40,
                                                                                    255}) {
    return EncodePicture(
        width, height, [&](int, int) { return colour; }, jpeg);
}

/// A fresh, empty folder for the running test, removed with this object.
class TestFolder {
  public:
    /// Writes `bytes` to `name` inside the folder; returns its path.
    std::filesystem::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        return scratch_.Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                     bytes.size()));
    }
    /// Writes a text file.
    std::filesystem::path WriteText(const std::string& name, const std::string& text) {
        return scratch_.Write(name, text);
    }

  private:
    ScratchFolder scratch_;

  public:
    /// The folder.
    const std::filesystem::path folder = scratch_.Path();
};

/// A test with a folder of its own.
class GalleryFolderTest : public ::testing::Test, public TestFolder {};

}  // namespace turnery::testing
