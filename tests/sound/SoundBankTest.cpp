// The synthesised clips against the plain formulas they stand for: each partial a sine of
// 2π·f·t under its envelope, summed and scaled to its peak. The bank turns phasors instead of
// taking sines of large arguments; over the longest clips (the 24 s music, the hum loop, the
// chime's ringing partials) it must stay the same sound, sample by sample. The music made on
// its own is the very clip of the whole bank.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>
#include <vector>

#include "sound/SoundBank.h"

namespace turnery {
namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

std::size_t FramesFor(float seconds) { return static_cast<std::size_t>(seconds * kRate); }

void Normalise(std::vector<float>& s, float peak = 0.95f) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::fabs(v));
    for (float& v : s) v *= peak / m;
}

// The reference formulas, written directly: sin and exp of the time from the note's start.
void AddPartial(std::vector<float>& s, float start, float hz, float amplitude, float decay,
                bool wrap = false) {
    const std::size_t first = FramesFor(start);
    const std::size_t length = FramesFor(std::min(decay * 7.0f, 8.0f));
    for (std::size_t i = 0; i < length; ++i) {
        std::size_t at = first + i;
        if (at >= s.size()) {
            if (!wrap) break;
            at %= s.size();
        }
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.002);
        s[at] += static_cast<float>(amplitude * attack * std::exp(-t / decay) *
                                    std::sin(2.0 * std::numbers::pi * hz * t));
    }
}

void AddPad(std::vector<float>& s, float start, float length, float hz, float amplitude) {
    const std::size_t first = FramesFor(start);
    for (std::size_t i = 0; i < FramesFor(length + 1.0f); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = t < length ? std::min(1.0, t / 0.8) : std::exp(-(t - length) / 0.3);
        const double w = 2.0 * std::numbers::pi * hz * t;
        const double v = std::sin(w) + 0.3 * std::sin(w * 2.003) + 0.15 * std::sin(w * 3.0);
        s[(first + i) % s.size()] += static_cast<float>(amplitude * env * v);
    }
}

std::vector<float> Music() {
    constexpr float kBeat = 0.75f;
    std::vector<float> s(FramesFor(kBeat * 32.0f));
    const float chords[4][3] = {{130.81f, 164.81f, 196.00f},
                                {110.00f, 130.81f, 164.81f},
                                {87.31f, 130.81f, 174.61f},
                                {98.00f, 146.83f, 196.00f}};
    for (int bar = 0; bar < 8; ++bar) {
        for (float hz : chords[bar % 4]) AddPad(s, static_cast<float>(bar) * 4.0f * kBeat, 4.0f * kBeat, hz, 0.22f);
    }
    const float melody[] = {523.25f, 0, 659.25f, 587.33f, 523.25f, 0, 440.0f, 0,
                            440.0f, 523.25f, 0, 659.25f, 587.33f, 0, 0, 0,
                            349.23f, 440.0f, 523.25f, 0, 587.33f, 0, 523.25f, 440.0f,
                            392.0f, 0, 440.0f, 0, 392.0f, 0, 0, 0};
    for (std::size_t n = 0; n < std::size(melody); ++n) {
        if (melody[n] == 0) continue;
        AddPartial(s, static_cast<float>(n) * kBeat, melody[n], 0.5f, 0.25f, true);
        AddPartial(s, static_cast<float>(n) * kBeat, melody[n] * 2.0f, 0.12f, 0.12f, true);
    }
    return s;
}

std::vector<float> Hum() {
    std::vector<float> s(FramesFor(0.5f));
    const double amplitudes[] = {1.0, 0.45, 0.3, 0.16, 0.1, 0.05};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0.0;
        for (int k = 0; k < 6; ++k) {
            v += amplitudes[k] * std::sin(2.0 * std::numbers::pi * SoundBank::kHumFundamental * (k + 1) * t + 0.7 * k);
        }
        s[i] = static_cast<float>(v * (0.9 + 0.1 * std::sin(2.0 * std::numbers::pi * 2.0 * t)));
    }
    return s;
}

std::vector<float> Chime() {
    std::vector<float> s(FramesFor(1.6f));
    const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
    for (int n = 0; n < 4; ++n) {
        const float start = 0.08f * static_cast<float>(n);
        AddPartial(s, start, notes[n], 1.0f, 0.35f);
        AddPartial(s, start, notes[n] * 2.01f, 0.3f, 0.15f);
        AddPartial(s, start, notes[n] * 0.5f, 0.25f, 0.4f);
    }
    return s;
}

TEST(SoundBank, ClipsMatchTheirFormulasSampleBySample) {
    const SoundBank bank = SoundBank::Make();
    struct Case {
        std::string name;
        SoundBank::Clip clip;
        std::vector<float> expected;
    };
    std::vector<Case> cases;
    cases.push_back({"music", bank.music, Music()});
    cases.push_back({"hum", bank.hum, Hum()});
    cases.push_back({"chime", bank.chime, Chime()});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Normalise(c.expected);
        ASSERT_TRUE(c.clip);
        const std::vector<float>& made = c.clip->samples;
        ASSERT_EQ(made.size(), c.expected.size());
        float worst = 0.0f;
        std::size_t worstAt = 0;
        for (std::size_t i = 0; i < made.size(); ++i) {
            const float d = std::fabs(made[i] - c.expected[i]);
            if (d > worst) worst = d, worstAt = i;
        }
        // A 16-bit step is 3e-5 of full scale: the clips agree to well within one.
        EXPECT_LT(worst, 2e-5f) << "at sample " << worstAt;
    }
}

TEST(SoundBank, TheMusicMadeAloneIsTheBanksAndTheEffectsLeaveItOut) {
    const SoundBank bank = SoundBank::Make();
    const SoundBank::Clip alone = SoundBank::MakeMusicClip();
    ASSERT_TRUE(alone && bank.music);
    EXPECT_EQ(alone->samples, bank.music->samples);
    EXPECT_NEAR(alone->Seconds(), 24.0, 1e-9);

    const SoundBank effects = SoundBank::MakeEffects();
    EXPECT_FALSE(effects.music);
    ASSERT_TRUE(effects.scrape && effects.hum);
    EXPECT_EQ(effects.scrape->samples, bank.scrape->samples);  // the noises are seeded
    EXPECT_EQ(effects.hum->samples, bank.hum->samples);
}

}  // namespace
}  // namespace turnery
