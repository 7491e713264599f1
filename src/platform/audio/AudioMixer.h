#pragma once
// AudioMixer: the game's software mix. Voices play clips on one of two buses (music,
// effects); the buses are summed and a master limiter keeps the sum from clipping.
//
//   AudioMixer mixer;
//   VoiceHandle hum = mixer.Play(humClip, {.bus = AudioBus::Effects, .volume = 0, .loop = true});
//   mixer.SetPitch(hum, 1.3f);            // every frame, as the lathe speeds up
//   mixer.SetVolume(hum, 0.4f);
//   mixer.Mix(block);                     // interleaved stereo floats, from the audio output
//
// Volume, pitch and brightness may change every frame: each change is a straight ramp over
// kRampSeconds from the value the voice has reached, so a step never clicks (no zipper
// noise). Stop fades out over the same ramp and frees the voice. A one-shot voice frees
// itself at the end of its clip. When every voice slot is busy a new Play steals the quietest
// one-shot; looping voices are never stolen.
//
// Brightness (0 … 1) is a one-pole low-pass on the voice: 1 lets everything through, lower
// values darken it (the cut-off falls from 16 kHz towards 150 Hz).
//
// All calls come from the game's thread, between Mix calls; the mixer holds no lock.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MasterLimiter.h"

namespace turnery {

enum class AudioBus { Music = 0, Effects = 1 };

/// How a voice starts.
struct VoiceSettings {
    AudioBus bus = AudioBus::Effects;
    /// Linear gain, 0 … 1 (more is allowed; the limiter catches the sum).
    float volume = 1.0f;
    /// Playback speed: 2 plays an octave up.
    float pitch = 1.0f;
    /// 0 … 1, see the header comment.
    float brightness = 1.0f;
    /// −1 (left) … 1 (right), constant power.
    float pan = 0.0f;
    bool loop = false;
};

/// A voice's slot and the generation it had when started; a stopped or stolen voice makes its
/// handle stale, and calls with a stale or empty handle do nothing.
struct VoiceHandle {
    std::uint32_t slot = UINT32_MAX;
    std::uint32_t generation = 0;
    bool Empty() const { return slot == UINT32_MAX; }
};

class AudioMixer {
  public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;
    /// Length of every parameter ramp, seconds.
    static constexpr float kRampSeconds = 0.004f;
    static constexpr int kDefaultVoices = 48;

    explicit AudioMixer(int maxVoices = kDefaultVoices);

    /// Starts a voice; an empty clip gives an empty handle.
    VoiceHandle Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
    /// Fades the voice out and frees it.
    void Stop(VoiceHandle voice);
    void SetVolume(VoiceHandle voice, float volume);
    void SetPitch(VoiceHandle voice, float pitch);
    void SetBrightness(VoiceHandle voice, float brightness);
    /// True while the voice plays (also while it fades out after Stop).
    bool IsPlaying(VoiceHandle voice) const;
    /// The highest absolute sample the voice put into the last Mix, after its volume and
    /// before its bus and the limiter; 0 for a stale handle. `afterRamp` leaves out the
    /// block's first ramp length, where a change made before the Mix was still under way.
    float LastPeak(VoiceHandle voice, bool afterRamp = false) const;

    /// Bus gain, ramped like a voice's volume (the music and sound switches set 0 or 1).
    void SetBusVolume(AudioBus bus, float volume);
    float BusVolume(AudioBus bus) const { return buses_[Index(bus)].target; }

    /// Fills interleaved stereo frames with the next stretch of the mix.
    void Mix(std::span<float> stereo);
    /// Voices playing now.
    int ActiveVoices() const;
    const MasterLimiter& Limiter() const { return limiter_; }

  private:
    /// A value that moves in a straight line to its target over the ramp.
    struct Ramp {
        float value = 0.0f;
        float target = 0.0f;
        float step = 0.0f;
        int remaining = 0;
        void Set(float to, int frames);
        void Jump(float to);
        float Next();
    };
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::uint32_t generation = 0;
        AudioBus bus = AudioBus::Effects;
        bool loop = false;
        bool stopping = false;
        double position = 0.0;
        Ramp volume, pitch, filter;
        float lowpass = 0.0f;
        float panLeft = 1.0f, panRight = 1.0f;
        float peak = 0.0f;           // of the last block
        float peakAfterRamp = 0.0f;  // of the last block past its first ramp length
    };

    static std::size_t Index(AudioBus bus) { return static_cast<std::size_t>(bus); }
    Voice* Find(VoiceHandle voice);
    const Voice* Find(VoiceHandle voice) const;
    std::uint32_t FreeSlot();
    /// Mixes one voice into the bus scratch; false when it has ended.
    bool MixVoice(Voice& voice, std::span<float> bus, std::size_t frames);

    std::vector<Voice> voices_;
    std::array<Ramp, 2> buses_;
    std::array<std::vector<float>, 2> busScratch_;
    MasterLimiter limiter_;
    int rampFrames_;
};

}  // namespace turnery
