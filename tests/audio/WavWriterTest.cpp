// The WAV file of a run: a 16-bit PCM stereo file whose header sizes match what was written,
// samples clamped and rounded; a file that cannot be written is an error naming it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/WavWriter.h"
#include "platform/storage/PersistentData.h"

namespace turnery {
namespace {

// Reads four bytes as a little-endian number. The top byte is widened to unsigned before its
// shift, since a byte of 128 or more shifted by 24 would not fit a signed int. Nothing checks the
// range, so at + 3 must lie inside b.
std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

std::int16_t S16(const std::vector<unsigned char>& b, std::size_t at) {
    // The cast brings back the sign: bytes 0x01 0x80 combine to 32769, which becomes -32767.
    return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}

TEST(WavWriter, WritesAHeaderThatMatchesTheSamples) {
    const std::filesystem::path path = PersistentData::Folder() / "writer.wav";
    {
        WavWriter wav(path, 48000);
        const std::vector<float> first = {0.0f, 1.0f, -1.0f, 0.5f};
        const std::vector<float> second = {2.0f, -3.0f};  // beyond full scale: clamped
        wav.Write(first);
        wav.Write(second);
        // Six interleaved samples over two calls make three stereo frames.
        EXPECT_EQ(wav.Frames(), 3u);
        wav.Close();
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), {}};
    // Six samples of two bytes follow the 44-byte header. The assertion stops the test here on a
    // wrong size, so the fixed offsets below stay within b.
    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    EXPECT_EQ(U32(b, 4), 36u + 12u);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(b[22], 2);             // channels
    EXPECT_EQ(U32(b, 24), 48000u);   // rate
    // 48000 frames of 2 channels at 2 bytes each.
    EXPECT_EQ(U32(b, 28), 192000u);  // bytes a second
    EXPECT_EQ(b[34], 16);            // bits
    EXPECT_EQ(U32(b, 40), 12u);
    // Full scale is 32767 both ways, so -1 gives -32767 and not -32768; 0.5 gives 16383.5, which
    // rounds to 16384.
    const std::int16_t want[] = {0, 32767, -32767, 16384, 32767, -32767};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(S16(b, 44 + 2 * static_cast<std::size_t>(i)), want[i]) << i;
}

TEST(WavWriter, AFileThatCannotBeWrittenIsAnErrorNamingIt) {
    const std::filesystem::path path = PersistentData::Folder() / "no-such-folder" / "x.wav";
    try {
        WavWriter wav(path, 48000);
        FAIL() << "no error";
    } catch (const WavWriter::Error& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
}

TEST(WavWriter, OnlyAFinishedFileTakesItsName) {
    const std::filesystem::path path = PersistentData::Folder() / "finished.wav";
    // A file left by an earlier run would fail the check made before Close.
    std::filesystem::remove(path);
    WavWriter wav(path, 48000);
    wav.Write(std::vector<float>(960, 0.25f));
    EXPECT_FALSE(std::filesystem::exists(path)) << "a file still being written has its name";
    wav.Close();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 960u * 2u);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".partial"));
}

TEST(WavWriter, ANameThatCannotBeTakenIsAnErrorAndLeavesNothingBehind) {
    // A folder stands where the file should go: the finished file cannot be put there.
    const std::filesystem::path path = PersistentData::Folder() / "taken.wav";
    std::filesystem::remove_all(path);
    // The folder is given content because an empty one might be replaced by a rename.
    std::filesystem::create_directories(path / "inside");
    // Opening and writing stand outside the try: only Close may report the taken name.
    WavWriter wav(path, 48000);
    wav.Write(std::vector<float>(96, 0.5f));
    try {
        wav.Close();
        FAIL() << "no error";
    } catch (const WavWriter::Error& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
    EXPECT_TRUE(std::filesystem::is_directory(path / "inside")) << "the folder was touched";
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".partial"));
    std::filesystem::remove_all(path);
}

}  // namespace
}  // namespace turnery
