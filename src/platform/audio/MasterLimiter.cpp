/*
 * Scales both channels of a frame by one shared gain, which is kept between calls so that a
 * release carries on across blocks.
 */
#include "platform/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace turnery {

// Chosen so that after kReleaseSeconds of frames 1/e of the gap is left.
MasterLimiter::MasterLimiter(int sampleRate)
    : releasePerFrame_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate)))) {}

void MasterLimiter::Process(std::span<float> stereo) {
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        // A voice fed a non-finite value must not turn the whole output into noise.
        if (!std::isfinite(stereo[i])) stereo[i] = 0.0f;
        if (!std::isfinite(stereo[i + 1])) stereo[i + 1] = 0.0f;
        const float peak = std::max(std::fabs(stereo[i]), std::fabs(stereo[i + 1]));
        // A peak of 1.9 needs a gain of 0.5.
        const float needed = peak > kCeiling ? kCeiling / peak : 1.0f;
        if (needed < gain_) {
            gain_ = needed;
        } else {
            gain_ += (needed - gain_) * releasePerFrame_;
        }
        stereo[i] *= gain_;
        stereo[i + 1] *= gain_;
    }
}

}  // namespace turnery
