#pragma once
// AudioClip: mono PCM samples at the mixer's rate, made by code or decoded, shared by the
// voices that play it.
//
//   auto clip = std::make_shared<AudioClip>();
//   clip->samples = MakeKnock();          // floats in −1 … 1
//   mixer.Play(clip, {.bus = AudioBus::Effects});

#include <cstddef>
#include <vector>

namespace turnery {

struct AudioClip {
    /// Samples per second; the mixer plays clips at its own rate (AudioMixer::kSampleRate),
    /// and a voice's pitch scales the speed at which it reads them.
    static constexpr int kSampleRate = 48000;

    /// Mono samples, −1 … 1.
    std::vector<float> samples;

    /// Length, seconds.
    double Seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

}  // namespace turnery
