// The picture loader: what it makes of good pictures (size, orientation, transparency) and
// that every kind of bad file is refused with its name and the reason, before it is decoded
// when the header already says no.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GalleryFixture.h"
#include "gallery/PictureLoader.h"

namespace turnery::testing {
namespace {

using Gallery::PictureLoader;

// Adds nothing to its base, which supplies the folder and Write; the type gives these tests a
// suite name of their own. Write returns the path of the file it made, which then goes to the
// loader.
class PictureLoaderTest : public GalleryFolderTest {};

/// The texel at (x, y) from the texture's lower-left corner.
std::array<std::uint8_t, 4> Texel(const Texture& t, int x, int y) {
    // Four bytes a texel, row after row from the bottom: (5, 5) in a texture 512 wide starts at (5
    // × 512 + 5) × 4 = 10260. The coordinates are not checked, so they must lie inside the
    // texture.
    const std::size_t at = (static_cast<std::size_t>(y) * t.Width() + x) * 4;
    return {t.Pixels()[at], t.Pixels()[at + 1], t.Pixels()[at + 2], t.Pixels()[at + 3]};
}

/// A PNG whose header (IHDR) claims `width` × `height`; the rest is a 1 × 1 picture's.
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height) {
    // Just the eight size bytes change. The header's checksum still belongs to the 1 × 1 picture,
    // so the result suits tests where the claimed size is refused first.
    std::vector<std::uint8_t> bytes = PlainPicture(1, 1);
    for (int i = 0; i < 4; ++i) {
        // PNG stores its numbers with the highest byte first, the width at bytes 16 to 19 and the
        // height at 20 to 23. A height of 8193 is 0x00002001 and becomes 00 00 20 01.
        bytes[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return bytes;
}

/// A JPEG whose frame header (SOF0) claims `width` × `height`.
std::vector<std::uint8_t> JpegClaiming(std::uint16_t width, std::uint16_t height) {
    std::vector<std::uint8_t> bytes = PlainPicture(8, 8, true);
    // Starts behind the two-byte start marker and stops while i + 8, the last byte written below,
    // is still inside the file.
    for (std::size_t i = 2; i + 8 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            // After the marker come two bytes of length and one of precision, then the height
            // before the width, the reverse of PNG. 60000 is 0xEA60, stored as EA 60.
            bytes[i + 5] = static_cast<std::uint8_t>(height >> 8);
            bytes[i + 6] = static_cast<std::uint8_t>(height);
            bytes[i + 7] = static_cast<std::uint8_t>(width >> 8);
            bytes[i + 8] = static_cast<std::uint8_t>(width);
            return bytes;
        }
    }
    // Reached if the encoder used another kind of frame, such as a progressive one. The failure is
    // recorded and the unchanged bytes go back to the caller.
    ADD_FAILURE() << "the encoder wrote no baseline frame header";
    return bytes;
}

// Works on its own copy, so one good picture can be cut at several lengths. A keep beyond the size
// would pad with zeros instead of cutting.
std::vector<std::uint8_t> Head(std::vector<std::uint8_t> bytes, std::size_t keep) {
    bytes.resize(keep);
    return bytes;
}

/// The JPEG cut off `keep` bytes into its frame header (SOF0: marker 2, length 2, precision
/// 1, height 2, width 2).
std::vector<std::uint8_t> CutInFrameHeader(std::vector<std::uint8_t> bytes, std::size_t keep) {
    for (std::size_t i = 2; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) return Head(std::move(bytes), i + keep);
    }
    ADD_FAILURE() << "the encoder wrote no baseline frame header";
    return bytes;
}

TEST_F(PictureLoaderTest, ABigPictureIsScaledDownToItsLongerSideKeepingItsAspect) {
    struct Case {
        int width, height, maxSide, wantWidth, wantHeight;
    };
    // The shorter side is rounded to nearest: 767 × 512 / 1023 = 383.9 gives 384. It does not fall
    // below 1: 3 × 512 / 4000 = 0.38 still gives 1. A picture that already fits, such as 300 ×
    // 200, is not enlarged.
    for (const Case& c : std::vector<Case>{{2000, 1000, 512, 512, 256},
                                           {1000, 2000, 512, 256, 512},
                                           {300, 200, 512, 300, 200},
                                           {512, 512, 512, 512, 512},
                                           {4000, 3, 512, 512, 1},
                                           {1023, 767, 512, 512, 384}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(PictureLoader::FittedSize(c.width, c.height, c.maxSide),
                  std::pair(c.wantWidth, c.wantHeight));
    }
    // Through the whole loader: a 2000 × 1000 PNG, left half red and right half blue.
    const auto file =
        Write("wide.png", EncodePicture(
                              2000, 1000,
                              [](int x, int) {
                                  return x < 1000 ? std::array<std::uint8_t, 4>{255, 0, 0, 255}
                                                  : std::array<std::uint8_t, 4>{0, 0, 255, 255};
                              },
                              false));
    const std::shared_ptr<Texture> texture = PictureLoader::Load(file, 512);
    ASSERT_EQ(texture->Width(), 512);
    ASSERT_EQ(texture->Height(), 256);
    // The colour seam at x = 1000 lands at 256 after scaling. Columns 10 and 500 are far from it,
    // so the filter's blending does not reach them and the colours can be compared exactly.
    EXPECT_EQ(Texel(*texture, 10, 128), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(Texel(*texture, 500, 128), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
    // The full path, not the bare file name; the import test recognises the new brush by it.
    EXPECT_EQ(texture->Name(), file.string());
    EXPECT_EQ(texture->filter, TextureFilter::Trilinear) << "sampled through mipmaps";
    EXPECT_EQ(texture->wrap, TextureWrap::Clamp) << "a stamp never wraps round";
}

TEST_F(PictureLoaderTest, RowsCountFromTheBottomAsTexturesDo) {
    // Both formats are tried because they are decoded differently, yet must come out the same way
    // up.
    for (const bool jpeg : {false, true}) {
        SCOPED_TRACE(jpeg ? "JPEG" : "PNG");
        // Top half white, bottom half black in the file.
        const auto file = Write(jpeg ? "halves.jpg" : "halves.png",
                                EncodePicture(
                                    16, 16,
                                    [](int, int y) {
                                        // Here y counts from the top of the file, opposite to
                                        // Texel.
                                        const std::uint8_t v = y < 8 ? 255 : 0;
                                        return std::array<std::uint8_t, 4>{v, v, v, 255};
                                    },
                                    jpeg));
        const auto texture = PictureLoader::Load(file, 512);
        ASSERT_EQ(texture->Width(), 16);
        // Texture row 14 of 16 is the file's row 1, and texture row 1 is its row 14. The limits
        // 200 and 50 leave room for the small errors of JPEG compression.
        EXPECT_GT(Texel(*texture, 8, 14)[0], 200) << "the file's top is the texture's top row";
        EXPECT_LT(Texel(*texture, 8, 1)[0], 50);
    }
}

TEST_F(PictureLoaderTest, ATransparentPngStaysACutOutWhenScaled) {
    // A 1024 × 1024 green disc on a fully transparent (and black) ground.
    const auto file =
        Write("cutout.png", EncodePicture(
                                1024, 1024,
                                [](int x, int y) {
                                    // The disc has radius 300 about (512, 512); halved, it has
                                    // radius 150 about (256, 256), so its right rim crosses the
                                    // middle row near x = 406.
                                    const int dx = x - 512, dy = y - 512;
                                    return dx * dx + dy * dy < 300 * 300
                                               ? std::array<std::uint8_t, 4>{40, 220, 60, 255}
                                               : std::array<std::uint8_t, 4>{0, 0, 0, 0};
                                },
                                false));
    const auto texture = PictureLoader::Load(file, 512);
    ASSERT_EQ(texture->Width(), 512);
    EXPECT_EQ(Texel(*texture, 5, 5)[3], 0) << "the ground stays transparent";
    EXPECT_EQ(Texel(*texture, 256, 256), (std::array<std::uint8_t, 4>{40, 220, 60, 255}));
    // At the disc's rim, partly covered texels keep the disc's colour instead of darkening
    // towards the transparent ground's black.
    int rimTexels = 0;
    // Columns 396 to 415 cover both sides of that rim, so the test need not know exactly which
    // texels the filter blends.
    for (int x = 256 + 140; x < 256 + 160; ++x) {
        const auto t = Texel(*texture, x, 256);
        // Fully covered and empty texels are passed over: the first prove nothing about blending,
        // and the second have no colour worth checking.
        if (t[3] > 10 && t[3] < 245) {
            ++rimTexels;
            // A plain average would give a half-covered texel a green of about 110. Weighting the
            // colours by alpha keeps it near the disc's 220.
            EXPECT_GT(t[1], 200) << "rim texel at x " << x << " keeps its green";
        }
    }
    // Without this the loop could find no blended texel and pass without having checked a colour.
    EXPECT_GT(rimTexels, 0) << "the filter blends the rim";
}

TEST_F(PictureLoaderTest, EveryBadFileIsRefusedWithItsNameAndReason) {
    const std::vector<std::uint8_t> png = PlainPicture(64, 64);
    // Busy, so that its compressed pixels far outweigh its tables.
    const std::vector<std::uint8_t> jpeg = EncodePicture(
        128, 128,
        [](int x, int y) {
            const auto v = static_cast<std::uint8_t>((x * 37 + y * 101) ^ (x * y));
            return std::array<std::uint8_t, 4>{v, static_cast<std::uint8_t>(255 - v), 90, 255};
        },
        true);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"empty.png", {}, "is empty"},
        {"truncated.png", Head(png, png.size() / 2), "is broken"},
        {"header-only.png", Head(png, 33), "has no readable"},
        {"truncated.jpg", Head(jpeg, jpeg.size() * 2 / 3), "is broken"},
        {"header-cut.jpg", Head(jpeg, 20), "has no readable"},
        // Cut inside the frame header: in its length, before the size, inside the width.
        {"frame-cut-3.jpg", CutInFrameHeader(jpeg, 3), "has no readable"},
        {"frame-cut-5.jpg", CutInFrameHeader(jpeg, 5), "has no readable"},
        {"frame-cut-7.jpg", CutInFrameHeader(jpeg, 7), "has no readable"},
        {"frame-cut-8.jpg", CutInFrameHeader(jpeg, 8), "has no readable"},
        {"notes.png", {'h', 'e', 'l', 'l', 'o', '\n'}, "is not a PNG or JPEG"},
        {"huge.png", PngClaiming(100000, 100000), "100000×100000 pixels, over 8192"},
        {"tall.png", PngClaiming(1, 8193), "over 8192 pixels on a side"},
        {"many.png", PngClaiming(8000, 6000), "8000×6000 pixels, over the 40000000"},
        {"huge.jpg", JpegClaiming(60000, 60000), "over 8192 pixels on a side"},
        {"bitmap.png", {'B', 'M', 0, 0, 0, 0}, "is not a PNG or JPEG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = Write(c.name, c.bytes);
        try {
            (void)PictureLoader::Load(file, 512);
            ADD_FAILURE() << "loaded";
        } catch (const PictureLoader::NotAPicture& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        // The same bytes in a buffer of exactly their size, so that the sanitizer sees a read
        // one byte past the end (the file's read buffer has room to spare).
        const auto exact = std::make_unique<std::uint8_t[]>(c.bytes.size());
        std::copy(c.bytes.begin(), c.bytes.end(), exact.get());
        try {
            (void)PictureLoader::Decode({exact.get(), c.bytes.size()}, c.name, 512);
            ADD_FAILURE() << "decoded";
        } catch (const PictureLoader::NotAPicture& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST_F(PictureLoaderTest, AFileOverTheSizeLimitIsRefusedUnread) {
    // Sparse: a valid PNG at its start, then nothing written up to one byte past the limit.
    const auto file = Write("big.png", PlainPicture(8, 8));
    // Growing the file this way fills it with zeros without writing 32 MiB. The picture at its
    // start is good, so size is the one reason to refuse it.
    std::filesystem::resize_file(file, PictureLoader::kMaxFileBytes + 1);
    try {
        (void)PictureLoader::Load(file, 512);
        ADD_FAILURE() << "loaded";
    } catch (const PictureLoader::NotAPicture& e) {
        // 32 MiB is 33,554,432 bytes; the message gives the actual size, one more.
        EXPECT_NE(std::string(e.what()).find("33554433 bytes"), std::string::npos) << e.what();
    }
    // One byte shorter, the same file loads: the limit itself is allowed, and the zeros behind the
    // picture's end do no harm.
    std::filesystem::resize_file(file, PictureLoader::kMaxFileBytes);
    EXPECT_NO_THROW((void)PictureLoader::Load(file, 512)) << "at the limit: trailing bytes";
}

TEST_F(PictureLoaderTest, APathThatNamesNoFileIsMissing) {
    std::filesystem::create_directories(folder / "sub");
    // The link has a picture's name but leads to a folder, so a check of the name or of mere
    // existence would let it through.
    std::filesystem::create_symlink(folder / "sub", folder / "link.png");
    // Some of these paths do exist, but none leads to a regular file. /dev/zero must be turned
    // away before reading, since it has no end.
    for (const std::filesystem::path& path :
         {std::filesystem::path(), folder / "absent.png", folder / "sub", folder / "link.png",
          std::filesystem::path("/dev/zero")}) {
        SCOPED_TRACE(path.string());
        // A different exception from NotAPicture, which lets a caller tell a file that is not
        // there from one with bad content.
        EXPECT_THROW((void)PictureLoader::Load(path, 512), PictureLoader::MissingFile);
    }
}

}  // namespace
}  // namespace turnery::testing
