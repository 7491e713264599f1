/*
 * Takes a picture from encoded bytes to a finished texture through checks that run from cheap to
 * costly. Load settles what depends on the file system, then hands the bytes to Decode, which can
 * also be called directly and so checks the byte limit itself. Two separate readers must accept
 * the header before the pixels are decoded, shrunk to FittedSize and flipped. Refusals leave as
 * exceptions thrown before the texture is created.
 */
#include "gallery/PictureLoader.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>
#include <vector>

#include "gallery/PictureCodec.h"
#include "gallery/PictureHeader.h"
#include "platform/render/Image.h"

namespace turnery::Gallery {

namespace {

[[noreturn]] void Refuse(const std::string& name, const std::string& reason) {
    throw PictureLoader::NotAPicture("Picture file '" + name + "' " + reason);
}

// Rows of a picture file run from the top; textures count rows from the bottom.
void CheckSize(const std::string& name, std::int64_t width, std::int64_t height) {
    // The side check must come first: it bounds the product below, which for two claimed sides
    // near 2^32 would overflow 64 bits. The second check still matters, as 8000 × 6000 passes the
    // first but has 48,000,000 pixels. Zero passes both.
    const std::string size = std::to_string(width) + "×" + std::to_string(height);
    if (width > PictureLoader::kMaxSide || height > PictureLoader::kMaxSide) {
        Refuse(name, "is " + size + " pixels, over " + std::to_string(PictureLoader::kMaxSide) +
                         " pixels on a side");
    }
    if (width * height > PictureLoader::kMaxPixels) {
        Refuse(name, "is " + size + " pixels, over the " +
                         std::to_string(PictureLoader::kMaxPixels) + " pixels a picture may have");
    }
}

}  // namespace

std::pair<int, int> PictureLoader::FittedSize(int width, int height, int maxSide) {
    const int longer = std::max(width, height);
    // Pictures are never enlarged. With a positive maxSide this also returns a 0 × 0 size before
    // the division by longer.
    if (longer <= maxSide) return {width, height};
    auto scaled = [&](int side) {
        // Adding half the divisor rounds to nearest: 2000 × 1333 at 512 gives (682496 + 1000) /
        // 2000 = 341. A thin 8000 × 3 gives 0 here and is raised to 1.
        const std::int64_t s = (static_cast<std::int64_t>(side) * maxSide + longer / 2) / longer;
        return static_cast<int>(std::max<std::int64_t>(1, s));
    };
    return width >= height ? std::pair{maxSide, scaled(height)} : std::pair{scaled(width), maxSide};
}

std::shared_ptr<Texture> PictureLoader::Load(const std::filesystem::path& file, int maxSide) {
    const std::string name = file.string();
    std::error_code error;
    if (name.empty()) throw MissingFile("No picture file was named");
    // status() follows a link to what it names: a link to a folder is not a file.
    if (!std::filesystem::is_regular_file(std::filesystem::status(file, error))) {
        throw MissingFile("Picture file '" + name + "' does not exist or is not a file");
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // On failure file_size returns the largest value of its type, so the error has to be tested
    // before the limit or it would read as a huge file.
    if (error) throw MissingFile("Picture file '" + name + "' cannot be read: " + error.message());
    if (size > kMaxFileBytes) {
        Refuse(name, "is " + std::to_string(size) + " bytes, over the " +
                         std::to_string(kMaxFileBytes) + " a picture may have");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) throw MissingFile("Picture file '" + name + "' cannot be opened");
    // Read at most one byte past the limit: a file that grew since it was measured is
    // still refused without reading it all.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Asking for one byte more than the file holds normally ends in eof and fail, so only bad()
    // means a real read error; gcount() then gives the true length.
    if (in.bad()) Refuse(name, "cannot be read");
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxFileBytes) Refuse(name, "grew over the size a picture may have");
    return Decode(bytes, name, maxSide);
}

std::shared_ptr<Texture> PictureLoader::Decode(std::span<const std::uint8_t> bytes,
                                               const std::string& name, int maxSide) {
    if (maxSide <= 0) Refuse(name, "was asked for at a size of " + std::to_string(maxSide));
    if (bytes.empty()) Refuse(name, "is empty");
    if (bytes.size() > kMaxFileBytes) Refuse(name, "is over the size a picture may have");
    // The claimed size first, from the bytes alone, then the decoder's own reading of the
    // header: both must be within the limits before any pixel is decoded.
    const PictureHeader claim = PictureHeader::Read(bytes);
    if (claim.kind == PictureHeader::Kind::Unknown) Refuse(name, "is not a PNG or JPEG picture");
    CheckSize(name, claim.width, claim.height);
    // A claim without a size is 0 × 0 and gets through CheckSize; the test on this result is what
    // refuses it.
    const PictureCodec::Info info = PictureCodec::Probe(bytes);
    if (!info.failure.empty() || info.width <= 0 || info.height <= 0) {
        Refuse(name, "has no readable PNG or JPEG header (" + info.failure + ")");
    }
    CheckSize(name, info.width, info.height);
    PictureCodec::Pixels decoded = PictureCodec::Decode(bytes);
    if (decoded.rgba.empty()) Refuse(name, "is broken (" + decoded.failure + ")");
    if (decoded.width != info.width || decoded.height != info.height) {
        Refuse(name, "decoded to another size than its header gives");
    }
    const auto [width, height] = FittedSize(decoded.width, decoded.height, maxSide);
    // A picture that already fits skips the resampler and keeps its exact pixels.
    if (width != decoded.width || height != decoded.height) {
        decoded = PictureCodec::Resize(decoded, width, height);
        if (decoded.rgba.empty()) Refuse(name, "could not be scaled (" + decoded.failure + ")");
    }
    FlipRows(decoded.rgba, decoded.width, decoded.height);
    // Moving rgba out leaves width and height intact, so the order in which the arguments are
    // evaluated does not matter.
    std::shared_ptr<Texture> texture =
        Texture::FromPixels(decoded.width, decoded.height, std::move(decoded.rgba), name);
    texture->wrap = TextureWrap::Clamp;
    texture->filter = TextureFilter::Trilinear;
    return texture;
}

}  // namespace turnery::Gallery
