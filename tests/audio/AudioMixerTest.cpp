// The mixer heard through OpenAL Soft's loopback device: the output is the mix sample for sample
// and as long as the game time it was given; parameter changes ramp instead of stepping; a
// full house of voices stays under full scale; buses, stops and voice stealing behave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/OpenAlOutput.h"

namespace turnery {
namespace {

std::shared_ptr<const AudioClip> Constant(float value, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), value);
    return clip;
}

std::shared_ptr<const AudioClip> Sine(float hz, float seconds, float amplitude = 1.0f) {
    auto clip = std::make_shared<AudioClip>();
    const auto n = static_cast<std::size_t>(seconds * AudioClip::kSampleRate);
    clip->samples.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        clip->samples[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz *
                                                static_cast<float>(i) / AudioClip::kSampleRate);
    }
    return clip;
}

/// Everything a loopback output renders, in order.
struct Heard {
    explicit Heard(AudioMixer& mixer) : output(OpenAlOutput::OpenLoopback(mixer)) {
        if (output) {
            output->SetSink([this](std::span<const float> s) { samples.insert(samples.end(), s.begin(), s.end()); });
        }
    }
    /// Renders `frames` frames of `dt` and returns what they added.
    std::vector<float> Run(int frames, double dt) {
        const std::size_t from = samples.size();
        for (int i = 0; i < frames; ++i) output->Advance(dt);
        return {samples.begin() + static_cast<std::ptrdiff_t>(from), samples.end()};
    }
    std::unique_ptr<OpenAlOutput> output;
    std::vector<float> samples;
};

float Peak(const std::vector<float>& s, std::size_t from = 0) {
    float m = 0.0f;
    for (std::size_t i = from; i < s.size(); ++i) m = std::max(m, std::fabs(s[i]));
    return m;
}

float LargestStep(const std::vector<float>& s) {
    float m = 0.0f;
    for (std::size_t i = 2; i < s.size(); i += 2) m = std::max(m, std::fabs(s[i] - s[i - 2]));
    return m;
}

TEST(AudioMixer, LoopbackRendersTheMixUnchangedInGameTime) {
    struct Case {
        int frames;
        double dt;
        std::size_t expected;
    };
    // Ten seconds of 1/60 s frames are ten seconds of sound; fractions of a sample carry over.
    const Case cases[] = {{600, 1.0 / 60.0, 480000}, {7, 0.1, 33600}, {10, 1.0 / 144.0, 3333}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.dt << " s");
        AudioMixer mixer, reference;
        Heard heard(mixer);
        ASSERT_TRUE(heard.output);
        const auto clip = Sine(330.0f, 0.5f, 0.6f);
        mixer.Play(clip, {.pitch = 1.3f, .pan = -0.4f, .loop = true});
        reference.Play(clip, {.pitch = 1.3f, .pan = -0.4f, .loop = true});
        const std::vector<float> got = heard.Run(c.frames, c.dt);
        ASSERT_EQ(got.size(), c.expected * 2);
        std::vector<float> want(got.size());
        reference.Mix(want);
        float worst = 0.0f;
        for (std::size_t i = 0; i < got.size(); ++i) worst = std::max(worst, std::fabs(got[i] - want[i]));
        EXPECT_LE(worst, 1e-6f);
        EXPECT_GT(Peak(got), 0.3f);
    }
}

TEST(AudioMixer, ChangesRampOverAFewMillisecondsInsteadOfStepping) {
    const int ramp = static_cast<int>(AudioMixer::kRampSeconds * AudioMixer::kSampleRate);
    struct Case {
        const char* name;
        float startVolume;
        void (*change)(AudioMixer&, VoiceHandle);
        float settled;  // the level once the ramp is over
    };
    const Case cases[] = {
        {"volume up", 0.0f, [](AudioMixer& m, VoiceHandle v) { m.SetVolume(v, 0.8f); }, 0.8f},
        {"volume down", 0.8f, [](AudioMixer& m, VoiceHandle v) { m.SetVolume(v, 0.0f); }, 0.0f},
        {"stop", 0.8f, [](AudioMixer& m, VoiceHandle v) { m.Stop(v); }, 0.0f},
        {"bus down", 0.8f, [](AudioMixer& m, VoiceHandle) { m.SetBusVolume(AudioBus::Effects, 0.25f); }, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioMixer mixer;
        Heard heard(mixer);
        ASSERT_TRUE(heard.output);
        const VoiceHandle voice = mixer.Play(Constant(1.0f, 1.0f), {.volume = c.startVolume, .loop = true});
        heard.Run(2, 0.01);  // settled at the start volume
        c.change(mixer, voice);
        const std::vector<float> after = heard.Run(1, 0.02);
        // A step of 0.8 in one sample would click; the ramp spreads it over its length.
        EXPECT_LE(LargestStep(after), 0.8f / static_cast<float>(ramp) * 1.05f);
        EXPECT_GT(LargestStep(after), 0.0f);
        EXPECT_NEAR(after[2 * static_cast<std::size_t>(ramp) + 2], c.settled, 1e-4f);
        EXPECT_NEAR(after.back(), c.settled, 1e-4f);
    }
}

TEST(AudioMixer, PitchScalesTheFrequencyAndRampsWithoutAJump) {
    AudioMixer mixer;
    Heard heard(mixer);
    ASSERT_TRUE(heard.output);
    const VoiceHandle voice = mixer.Play(Sine(200.0f, 1.0f), {.loop = true});
    heard.Run(1, 0.1);
    mixer.SetPitch(voice, 1.5f);
    const std::vector<float> s = heard.Run(1, 0.5);
    // Zero crossings of the left channel after the ramp: 300 Hz.
    int crossings = 0;
    const std::size_t from = 2 * 480;  // 10 ms in
    for (std::size_t i = from + 2; i < s.size(); i += 2) crossings += (s[i - 2] < 0.0f) != (s[i] < 0.0f);
    const double seconds = static_cast<double>(s.size() - from) / 2.0 / AudioMixer::kSampleRate;
    EXPECT_NEAR(crossings / 2.0 / seconds, 300.0, 3.0);
    // A sine at 300 Hz moves at most 2π·300/48000 of its amplitude a sample; the ramp adds none.
    EXPECT_LE(LargestStep(s), 2.0f * std::numbers::pi_v<float> * 300.0f / AudioMixer::kSampleRate * 1.05f);
}

TEST(AudioMixer, EveryVoiceAtFullStaysAtOrBelowFullScale) {
    AudioMixer mixer;
    Heard heard(mixer);
    ASSERT_TRUE(heard.output);
    // Every slot: full-scale tones in phase, the worst case for a sum.
    for (int i = 0; i < AudioMixer::kDefaultVoices; ++i) {
        mixer.Play(i % 2 ? Constant(1.0f, 1.0f) : Sine(110.0f, 1.0f), {.volume = 1.0f, .loop = true});
    }
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kDefaultVoices);
    const std::vector<float> s = heard.Run(60, 1.0 / 60.0);
    EXPECT_LE(Peak(s), MasterLimiter::kCeiling + 1e-6f);
    EXPECT_LE(Peak(s), 1.0f);
    EXPECT_GT(Peak(s), 0.9f);  // limited, not silenced
    EXPECT_LT(mixer.Limiter().Gain(), 0.05f);
}

TEST(AudioMixer, AQuietMixPassesTheLimiterUntouched) {
    AudioMixer mixer, reference;
    mixer.Play(Sine(440.0f, 1.0f, 0.5f), {.loop = true});
    Heard heard(mixer);
    ASSERT_TRUE(heard.output);
    const std::vector<float> s = heard.Run(30, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(mixer.Limiter().Gain(), 1.0f);
    EXPECT_NEAR(Peak(s), 0.5f, 0.001f);
}

TEST(AudioMixer, BusesSilenceOnlyTheirOwnVoices) {
    struct Case {
        AudioBus muted;
        float musicPeak, effectsPeak;
    };
    for (const Case& c : {Case{AudioBus::Music, 0.0f, 0.3f}, Case{AudioBus::Effects, 0.3f, 0.0f}}) {
        SCOPED_TRACE(c.muted == AudioBus::Music ? "music off" : "sound off");
        AudioMixer mixer;
        Heard heard(mixer);
        ASSERT_TRUE(heard.output);
        const VoiceHandle music = mixer.Play(Constant(0.3f, 1.0f), {.bus = AudioBus::Music, .loop = true});
        const VoiceHandle effect = mixer.Play(Constant(0.3f, 1.0f), {.bus = AudioBus::Effects, .loop = true});
        mixer.SetBusVolume(c.muted, 0.0f);
        heard.Run(1, 0.01);
        const std::vector<float> s = heard.Run(1, 0.05);
        // The voices play on; only what reaches the speaker changes.
        EXPECT_NEAR(mixer.LastPeak(music), 0.3f, 1e-5f);
        EXPECT_NEAR(mixer.LastPeak(effect), 0.3f, 1e-5f);
        EXPECT_NEAR(Peak(s), c.musicPeak + c.effectsPeak, 1e-5f);
    }
}

TEST(AudioMixer, StoppedAndFinishedVoicesFreeTheirSlotsAndTheirHandlesGoStale) {
    AudioMixer mixer(3);
    Heard heard(mixer);
    ASSERT_TRUE(heard.output);
    const VoiceHandle loop = mixer.Play(Constant(0.2f, 0.1f), {.loop = true});
    const VoiceHandle shot = mixer.Play(Constant(0.2f, 0.01f), {});
    const VoiceHandle stopped = mixer.Play(Constant(0.2f, 0.5f), {.loop = true});
    mixer.Stop(stopped);
    heard.Run(1, 0.05);
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_FALSE(mixer.IsPlaying(shot));     // its 10 ms are over
    EXPECT_FALSE(mixer.IsPlaying(stopped));  // faded out
    mixer.SetVolume(stopped, 1.0f);          // stale: nothing happens
    const std::vector<float> s = heard.Run(1, 0.05);
    EXPECT_NEAR(Peak(s), 0.2f, 1e-5f);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
}

TEST(AudioMixer, AFullMixerStealsTheQuietestOneShotAndNeverALoop) {
    AudioMixer mixer(3);
    const VoiceHandle loop = mixer.Play(Constant(0.2f, 1.0f), {.volume = 0.01f, .loop = true});
    const VoiceHandle loud = mixer.Play(Constant(0.2f, 1.0f), {.volume = 1.0f});
    const VoiceHandle quiet = mixer.Play(Constant(0.2f, 1.0f), {.volume = 0.1f});
    std::vector<float> block(2 * 480);
    mixer.Mix(block);
    const VoiceHandle fresh = mixer.Play(Constant(0.2f, 1.0f), {.volume = 0.5f});
    EXPECT_FALSE(fresh.Empty());
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_TRUE(mixer.IsPlaying(loud));
    EXPECT_FALSE(mixer.IsPlaying(quiet));
    EXPECT_TRUE(mixer.IsPlaying(fresh));
}

}  // namespace
}  // namespace turnery
