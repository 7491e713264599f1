/*
 * Writes stereo floats as a 16-bit PCM WAV file under a temporary name. The constructor writes a
 * header with two sizes left at zero, Write appends samples and counts frames, and Close fills in
 * the sizes and renames the file. Close does nothing once the file is closed, so the destructor
 * can follow an explicit call.
 */
#include "platform/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace turnery {

namespace {

constexpr std::uint16_t kChannels = 2;
constexpr std::uint16_t kBits = 16;
constexpr std::uint32_t kHeaderBytes = 44;

void PutU32(std::ofstream& out, std::uint32_t v) {
    // WAV numbers are little-endian; shifting gives that order on any host, so 0x12345678 is
    // written as 78 56 34 12.
    const char bytes[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                           static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
    out.write(bytes, 4);
}

void PutU16(std::ofstream& out, std::uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
    out.write(bytes, 2);
}

}  // namespace

WavWriter::WavWriter(const std::filesystem::path& path, int sampleRate)
    : path_(path),
      partial_(path.string() + ".partial"),
      file_(partial_, std::ios::binary | std::ios::trunc) {
    if (!file_) throw Error("cannot write the sound file '" + path.string() + "'");
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    file_.write("RIFF", 4);
    PutU32(file_, 0);  // completed by Close
    file_.write("WAVEfmt ", 8);
    PutU32(file_, 16);
    PutU16(file_, 1);  // PCM
    PutU16(file_, kChannels);
    PutU32(file_, rate);
    // Bytes per second: 48000 frames of 4 bytes make 192000.
    PutU32(file_, rate * kChannels * kBits / 8);
    PutU16(file_, kChannels * kBits / 8);
    PutU16(file_, kBits);
    file_.write("data", 4);
    PutU32(file_, 0);  // completed by Close
    if (!file_) throw Error("cannot write the sound file '" + path.string() + "'");
}

WavWriter::~WavWriter() {
    try {
        Close();
    } catch (const Error&) {
        // A destructor cannot report; Close() called by the owner does.
    }
}

void WavWriter::Write(std::span<const float> stereo) {
    if (!file_.is_open()) return;
    std::vector<char> bytes(stereo.size() * 2);
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        // Non-finite samples become silence first, since clamp would let NaN through to the
        // integer conversion.
        const float clamped = std::clamp(std::isfinite(stereo[i]) ? stereo[i] : 0.0f, -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in range: 1 gives 32767 and −1 gives −32767.
        const auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        const auto u = static_cast<std::uint16_t>(v);
        bytes[2 * i] = static_cast<char>(u & 0xff);
        bytes[2 * i + 1] = static_cast<char>(u >> 8);
    }
    file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    frames_ += stereo.size() / kChannels;
}

void WavWriter::Close() {
    if (!file_.is_open()) return;
    // One second at 48 kHz is 192000 bytes. The size at offset 4 leaves out the file's first 8
    // bytes, giving 192036; the one at offset 40 is the data alone. Both stop at the 32-bit
    // maximum instead of wrapping.
    const std::uint64_t dataBytes = frames_ * kChannels * kBits / 8;
    file_.seekp(4);
    PutU32(file_, static_cast<std::uint32_t>(std::min<std::uint64_t>(dataBytes + kHeaderBytes - 8, UINT32_MAX)));
    file_.seekp(40);
    PutU32(file_, static_cast<std::uint32_t>(std::min<std::uint64_t>(dataBytes, UINT32_MAX)));
    // Pushes buffered bytes out, so a failed write shows in the check below.
    file_.flush();
    const bool written = static_cast<bool>(file_);
    file_.close();
    // Only a whole file takes the final name: a failed write (a full disk) leaves nothing
    // under it that looks finished.
    std::error_code error;
    if (!written || file_.fail()) {
        std::filesystem::remove(partial_, error);
        throw Error("could not finish the sound file '" + path_.string() + "'");
    }
    std::filesystem::rename(partial_, path_, error);
    if (error) {
        std::filesystem::remove(partial_, error);
        throw Error("could not finish the sound file '" + path_.string() + "': " +
                    error.message());
    }
}

}  // namespace turnery
