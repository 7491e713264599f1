#pragma once
// MasterLimiter: keeps the summed mix at or below a ceiling, so it never clips.
//
// The gain drops at once to what the loudest sample of a stereo frame needs (no sample ever
// passes the ceiling) and recovers towards 1 with a slow release, so a loud moment dips the
// mix briefly instead of distorting it.

#include <span>

namespace turnery {

class MasterLimiter {
  public:
    /// Highest sample value let through, linear (0.95 is about −0.45 dBFS).
    static constexpr float kCeiling = 0.95f;
    /// Time the gain takes to recover most (63 %) of the way to 1, seconds.
    static constexpr float kReleaseSeconds = 0.15f;

    explicit MasterLimiter(int sampleRate);

    /// Limits interleaved stereo frames in place.
    void Process(std::span<float> stereo);
    /// The gain applied to the last frame, 0 … 1.
    float Gain() const { return gain_; }

  private:
    float gain_ = 1.0f;
    float releasePerFrame_;
};

}  // namespace turnery
