#pragma once
// WavWriter: writes interleaved stereo floats to a 16-bit PCM WAV file as they come.
//
//   WavWriter wav("level.wav", AudioMixer::kSampleRate);   // throws naming the file
//   wav.Write(stereo);                                     // −1 … 1, clamped, rounded
//   wav.Close();                                           // fills in the header's sizes
//
// The samples go to FILE.partial as they come; Close (or the destructor) completes the
// header's sizes, checks every write and renames the file to its name, so a write that
// failed (a full disk) is an error naming the file, never a cut-off file under that name.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>

namespace turnery {

class WavWriter {
  public:
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    /// Creates (or replaces) the file. Throws Error naming it when it cannot be written.
    WavWriter(const std::filesystem::path& path, int sampleRate);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    void Write(std::span<const float> stereo);
    /// Completes the header and closes the file. Throws Error when the writes failed.
    void Close();
    std::uint64_t Frames() const { return frames_; }

  private:
    std::filesystem::path path_;
    std::filesystem::path partial_;
    std::ofstream file_;
    std::uint64_t frames_ = 0;
};

}  // namespace turnery
