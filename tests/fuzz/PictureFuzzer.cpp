// Fuzz target of the picture loader, which reads pictures picked from the device: each input
// is the bytes of a picture file. A refusal is a PictureLoader::NotAPicture that names the
// file; a picture that loads is within the loader's limits, its longer side at most 512, its
// pixels as many as its size says, and its header's size scaled as FittedSize gives.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "FuzzCheck.h"
#include "gallery/PictureHeader.h"
#include "gallery/PictureLoader.h"

using namespace turnery;
using Gallery::PictureHeader;
using Gallery::PictureLoader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    constexpr int kMaxSide = 512;
    try {
        const std::shared_ptr<Texture> texture = PictureLoader::Decode(bytes, "fuzz.png", kMaxSide);
        FUZZ_CHECK(texture != nullptr);
        FUZZ_CHECK(texture->Width() >= 1 && texture->Width() <= kMaxSide);
        FUZZ_CHECK(texture->Height() >= 1 && texture->Height() <= kMaxSide);
        FUZZ_CHECK(texture->Pixels().size() ==
                   static_cast<std::size_t>(texture->Width()) * texture->Height() * 4);
        const PictureHeader claim = PictureHeader::Read(bytes);
        FUZZ_CHECK(claim.kind != PictureHeader::Kind::Unknown);
        FUZZ_CHECK(claim.width <= PictureLoader::kMaxSide &&
                   claim.height <= PictureLoader::kMaxSide);
        if (claim.width > 0 && claim.height > 0) {
            const auto fitted = PictureLoader::FittedSize(static_cast<int>(claim.width),
                                                          static_cast<int>(claim.height), kMaxSide);
            FUZZ_CHECK(fitted == std::pair(texture->Width(), texture->Height()));
        }
    } catch (const PictureLoader::NotAPicture& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("Picture file 'fuzz.png' "));
    }
    return 0;
}
