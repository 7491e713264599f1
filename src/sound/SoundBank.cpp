#include "sound/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <map>
#include <optional>
#include <tuple>
#include <random>
#include <vector>

namespace turnery {

namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

std::size_t FramesFor(float seconds) { return static_cast<std::size_t>(seconds * kRate); }

/// Scales the samples so the largest magnitude is `peak`.
void Normalise(std::vector<float>& s, float peak) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0.0f) {
        for (float& v : s) v *= peak / m;
    }
}

/// Cross-fades the last `fade` samples into the first ones and drops them, so the clip loops
/// without a seam.
void MakeSeamless(std::vector<float>& s, std::size_t fade) {
    if (s.size() <= 2 * fade) return;
    const std::size_t tail = s.size() - fade;
    for (std::size_t i = 0; i < fade; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(fade);
        s[i] = s[i] * t + s[tail + i] * (1.0f - t);
    }
    s.resize(tail);
}

std::shared_ptr<const AudioClip> Finish(std::vector<float> s, float peak = 0.95f) {
    Normalise(s, peak);
    auto clip = std::make_shared<AudioClip>();
    clip->samples = std::move(s);
    return clip;
}

/// A sine oscillator that turns a unit phasor by a fixed angle each sample: no sine of a large
/// argument is ever taken (the slow path of sinf), and in double precision the phase and the
/// size drift by far less than a float's step over the longest clip.
class Sine {
  public:
    Sine(double hz, double phase = 0.0)
        : c_(std::cos(phase)), s_(std::sin(phase)),
          stepC_(std::cos(2.0 * std::numbers::pi * hz / kRate)),
          stepS_(std::sin(2.0 * std::numbers::pi * hz / kRate)) {}
    float Value() const { return static_cast<float>(s_); }
    void Advance() {
        const double c = c_ * stepC_ - s_ * stepS_;
        s_ = s_ * stepC_ + c_ * stepS_;
        c_ = c;
    }

  private:
    double c_, s_, stepC_, stepS_;
};

/// exp(-t / seconds) sample by sample, by one multiplication each.
class Decay {
  public:
    explicit Decay(double seconds, double from = 1.0)
        : value_(from), step_(std::exp(-1.0 / (seconds * kRate))) {}
    float Value() const { return static_cast<float>(value_); }
    void Advance() { value_ *= step_; }

  private:
    double value_, step_;
};

/// A decaying sine partial's samples from its start.
std::vector<float> PartialNote(float hz, float amplitude, float decay) {
    std::vector<float> note(FramesFor(std::min(decay * 7.0f, 8.0f)));
    Sine sine(hz);
    Decay fade(decay);
    for (std::size_t i = 0; i < note.size(); ++i, sine.Advance(), fade.Advance()) {
        const float t = static_cast<float>(i) / kRate;
        const float attack = std::min(1.0f, t / 0.002f);
        note[i] = amplitude * attack * fade.Value() * sine.Value();
    }
    return note;
}

/// Adds `note` from sample `first` on: cut at the clip's end, or around to its start (a loop).
void AddNote(std::vector<float>& s, std::size_t first, const std::vector<float>& note, bool wrap) {
    if (s.empty()) return;
    std::size_t at = first, done = 0;
    while (done < note.size()) {
        if (at >= s.size()) {
            if (!wrap) break;
            at %= s.size();
        }
        // A run up to the clip's end or the note's, whichever comes first.
        const std::size_t run = std::min(note.size() - done, s.size() - at);
        for (std::size_t k = 0; k < run; ++k) s[at + k] += note[done + k];
        at += run;
        done += run;
    }
}

/// Adds a decaying sine partial starting at `start` seconds.
void AddPartial(std::vector<float>& s, float start, float hz, float amplitude, float decay,
                bool wrap = false) {
    AddNote(s, FramesFor(start), PartialNote(hz, amplitude, decay), wrap);
}

class Noise {
  public:
    explicit Noise(std::uint32_t seed) : engine_(seed) {}
    float Next() { return dist_(engine_); }

  private:
    std::minstd_rand engine_;
    std::uniform_real_distribution<float> dist_{-1.0f, 1.0f};
};

float OnePole(float hz) { return 1.0f - std::exp(-kTwoPi * hz / kRate); }

std::vector<float> MakeHum() {
    // 50 periods of the fundamental: the loop closes on a whole period of every partial, and
    // the slow swell (2 Hz) is a whole cycle too.
    const std::size_t length = FramesFor(0.5f);
    std::vector<float> s(length);
    const float amplitudes[] = {1.0f, 0.45f, 0.3f, 0.16f, 0.1f, 0.05f};
    std::vector<Sine> partials;
    for (int k = 0; k < 6; ++k) {
        partials.emplace_back(SoundBank::kHumFundamental * (k + 1), 0.7 * k);
    }
    Sine swell(2.0);
    for (std::size_t i = 0; i < length; ++i) {
        float v = 0.0f;
        for (int k = 0; k < 6; ++k) {
            v += amplitudes[k] * partials[static_cast<std::size_t>(k)].Value();
            partials[static_cast<std::size_t>(k)].Advance();
        }
        s[i] = v * (0.9f + 0.1f * swell.Value());
        swell.Advance();
    }
    return s;
}

/// Keeps what lies below `hz` (a windowed-sinc low-pass, Blackman, 129 taps, read around the
/// ends so a loop stays whole): a clip that is played faster keeps nothing that would fold
/// back from above the output's top, nor much that the mixer's interpolation would dull.
void KeepBelow(std::vector<float>& s, float hz) {
    constexpr int kHalf = 64;
    const float fc = hz / kRate;
    std::vector<float> taps(2 * kHalf + 1);
    float sum = 0.0f;
    for (int i = -kHalf; i <= kHalf; ++i) {
        const float x = static_cast<float>(i);
        const float sinc = i == 0 ? 2.0f * fc : std::sin(kTwoPi * fc * x) / (std::numbers::pi_v<float> * x);
        const float w = 0.42f + 0.5f * std::cos(std::numbers::pi_v<float> * x / kHalf) +
                        0.08f * std::cos(kTwoPi * x / kHalf);
        taps[static_cast<std::size_t>(i + kHalf)] = sinc * w;
        sum += sinc * w;
    }
    // The input with kHalf samples of the other end on each side: sample k - i of the loop is
    // in[k - i + kHalf], with no wrapping in the inner loop.
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(s.size());
    std::vector<float> in(s.size() + 2 * kHalf);
    for (std::ptrdiff_t j = 0; j < n + 2 * kHalf; ++j) {
        in[static_cast<std::size_t>(j)] = s[static_cast<std::size_t>(((j - kHalf) % n + n) % n)];
    }
    // Tap by tap over the whole clip (each sample still sums its taps in the same order), so
    // the inner loop runs along memory and vectorises.
    std::vector<float> out(s.size(), 0.0f);
    for (int i = -kHalf; i <= kHalf; ++i) {
        const float tap = taps[static_cast<std::size_t>(i + kHalf)];
        const float* from = in.data() + kHalf - i;  // from[k] is sample k - i of the loop
        for (std::ptrdiff_t k = 0; k < n; ++k) out[static_cast<std::size_t>(k)] += tap * from[k];
    }
    for (std::size_t k = 0; k < s.size(); ++k) s[k] = out[k] / sum;
}

std::vector<float> MakeScrape() {
    Noise noise(7);
    std::vector<float> s(FramesFor(1.05f));
    float low = 0.0f, grain = 0.0f;
    const float a = OnePole(3000.0f), g = OnePole(40.0f);
    for (float& v : s) {
        const float white = noise.Next();
        low += (white - low) * a;
        // A rough grain: the loudness wanders quickly, as the fibres pass the edge.
        grain += (std::fabs(noise.Next()) - grain) * g;
        v = (low * 0.7f + white * 0.3f) * (0.4f + 1.2f * grain);
    }
    // A harder wood plays the scrape up to a fifth faster: below 12 kHz it stays under the
    // output's top (24 kHz) at a fifth up (18 kHz), and mostly clear of where the mixer's
    // interpolation dulls a clip that is not played at its own pitch.
    KeepBelow(s, 12000.0f);
    MakeSeamless(s, FramesFor(0.05f));
    return s;
}

std::vector<float> MakeChips() {
    Noise noise(11);
    std::vector<float> s(FramesFor(1.0f));
    std::minstd_rand when(5);
    std::uniform_real_distribution<float> gap(0.012f, 0.05f);
    for (float t = 0.0f; t < 0.99f; t += gap(when)) {
        const std::size_t first = FramesFor(t);
        const float amplitude = 0.4f + 0.6f * std::fabs(noise.Next());
        const std::size_t length = FramesFor(0.004f);
        float band = 0.0f;
        for (std::size_t i = 0; i < length && first + i < s.size(); ++i) {
            const float env = std::exp(-static_cast<float>(i) / (kRate * 0.0012f));
            band += (noise.Next() - band) * 0.5f;
            s[first + i] += amplitude * env * band;
        }
    }
    return s;
}

std::vector<float> MakeHiss() {
    Noise noise(13);
    std::vector<float> s(FramesFor(1.05f));
    float low = 0.0f;
    const float a = OnePole(1500.0f);
    for (float& v : s) {
        const float white = noise.Next();
        low += (white - low) * a;
        v = white - low;  // the upper band: air, not rumble
    }
    MakeSeamless(s, FramesFor(0.05f));
    return s;
}

std::vector<float> MakeKnock() {
    std::vector<float> s(FramesFor(0.3f));
    AddPartial(s, 0.0f, 190.0f, 1.0f, 0.05f);
    AddPartial(s, 0.0f, 455.0f, 0.6f, 0.03f);
    AddPartial(s, 0.0f, 1020.0f, 0.3f, 0.012f);
    Noise noise(17);
    for (std::size_t i = 0; i < FramesFor(0.004f); ++i) s[i] += 0.4f * noise.Next();
    // A second, smaller knock as the ring bounces.
    AddPartial(s, 0.11f, 205.0f, 0.35f, 0.04f);
    AddPartial(s, 0.11f, 480.0f, 0.2f, 0.025f);
    return s;
}

std::vector<float> MakeStamp() {
    std::vector<float> s(FramesFor(0.12f));
    AddPartial(s, 0.0f, 130.0f, 1.0f, 0.025f);
    AddPartial(s, 0.0f, 310.0f, 0.4f, 0.015f);
    Noise noise(19);
    float low = 0.0f;
    for (std::size_t i = 0; i < FramesFor(0.01f); ++i) {
        low += (noise.Next() - low) * OnePole(2000.0f);
        s[i] += 0.5f * low * std::exp(-static_cast<float>(i) / (kRate * 0.003f));
    }
    return s;
}

std::vector<float> MakeClick() {
    std::vector<float> s(FramesFor(0.03f));
    AddPartial(s, 0.0f, 1800.0f, 1.0f, 0.003f);
    AddPartial(s, 0.0f, 900.0f, 0.5f, 0.004f);
    return s;
}

std::vector<float> MakeTick() {
    std::vector<float> s(FramesFor(0.02f));
    AddPartial(s, 0.0f, 2600.0f, 1.0f, 0.0015f);
    return s;
}

std::vector<float> MakeChime() {
    std::vector<float> s(FramesFor(1.6f));
    // C6, E6, G6, then the octave: a bell's partials, each a little inharmonic.
    const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
    for (int n = 0; n < 4; ++n) {
        const float start = 0.08f * static_cast<float>(n);
        AddPartial(s, start, notes[n], 1.0f, 0.35f);
        AddPartial(s, start, notes[n] * 2.01f, 0.3f, 0.15f);
        AddPartial(s, start, notes[n] * 0.5f, 0.25f, 0.4f);
    }
    return s;
}

std::vector<float> MakeFailTone() {
    std::vector<float> s(FramesFor(0.9f));
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float hz = 196.0f - 50.0f * std::min(1.0f, t / 0.6f);  // G3 sinking to D3
        phase += kTwoPi * hz / kRate;
        const float env = std::min(1.0f, t / 0.02f) * std::exp(-t / 0.35f);
        s[i] = env * (std::sin(phase) + 0.3f * std::sin(2.0f * phase) + 0.1f * std::sin(3.0f * phase));
    }
    return s;
}

std::vector<float> MakeCoins() {
    std::vector<float> s(FramesFor(0.5f));
    for (int n = 0; n < 3; ++n) {
        const float start = 0.07f * static_cast<float>(n);
        const float lift = 1.0f + 0.06f * static_cast<float>(n);
        AddPartial(s, start, 2637.0f * lift, 1.0f, 0.06f);
        AddPartial(s, start, 3951.0f * lift, 0.5f, 0.04f);
        AddPartial(s, start, 5274.0f * lift * 1.02f, 0.25f, 0.02f);
    }
    return s;
}

std::vector<float> MakeSwish() {
    Noise noise(23);
    std::vector<float> s(FramesFor(0.3f));
    float low = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(s.size());
        // The band sweeps up and back as the page passes.
        const float hz = 400.0f + 3600.0f * std::sin(std::numbers::pi_v<float> * t);
        low += (noise.Next() - low) * OnePole(hz);
        s[i] = low * std::sin(std::numbers::pi_v<float> * t);
    }
    return s;
}

std::vector<float> MakePop() {
    std::vector<float> s(FramesFor(0.07f));
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        phase += kTwoPi * (700.0f - 4500.0f * std::min(t, 0.07f)) / kRate;
        if (phase >= kTwoPi) phase -= kTwoPi;
        s[i] = std::min(1.0f, t / 0.001f) * std::exp(-t / 0.015f) * std::sin(phase);
    }
    return s;
}

/// A soft pad note's samples (a few detuned partials with a slow swell), `length` seconds
/// held and one more dying away.
std::vector<float> PadNote(float length, float hz, float amplitude) {
    std::vector<float> note(FramesFor(length + 1.0f));
    Sine fundamental(hz), second(hz * 2.003), third(hz * 3.0);
    std::optional<Decay> release;  // from the note's end on
    for (std::size_t i = 0; i < note.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float env;
        if (t < length) {
            env = std::min(1.0f, t / 0.8f);
        } else {
            if (!release) release.emplace(0.3, std::exp(-(t - length) / 0.3f));
            env = release->Value();
            release->Advance();
        }
        const float v = fundamental.Value() + 0.3f * second.Value() + 0.15f * third.Value();
        fundamental.Advance();
        second.Advance();
        third.Advance();
        note[i] = amplitude * env * v;
    }
    return note;
}

/// Notes made once and added wherever they recur (the same pitch, length and level sound the
/// same each time, all starting in phase).
class NoteCache {
  public:
    const std::vector<float>& Pad(float length, float hz, float amplitude) {
        return Find({0, length, hz, amplitude}, [&] { return PadNote(length, hz, amplitude); });
    }
    const std::vector<float>& Partial(float hz, float amplitude, float decay) {
        return Find({1, decay, hz, amplitude}, [&] { return PartialNote(hz, amplitude, decay); });
    }

  private:
    using Key = std::tuple<int, float, float, float>;
    template <typename Make>
    const std::vector<float>& Find(const Key& key, Make make) {
        auto found = notes_.find(key);
        if (found == notes_.end()) found = notes_.emplace(key, make()).first;
        return found->second;
    }
    std::map<Key, std::vector<float>> notes_;
};

std::vector<float> MakeMusic() {
    // Eight bars of 4/4 at 80 beats a minute (24 s).
    constexpr float kBeat = 0.75f;
    constexpr int kBars = 8;
    std::vector<float> s(FramesFor(kBeat * 4.0f * kBars));
    NoteCache cache;
    // C, A minor, F, G, a bar each, twice round.
    const float chords[4][3] = {{130.81f, 164.81f, 196.00f},
                                {110.00f, 130.81f, 164.81f},
                                {87.31f, 130.81f, 174.61f},
                                {98.00f, 146.83f, 196.00f}};
    for (int bar = 0; bar < kBars; ++bar) {
        for (float hz : chords[bar % 4]) {
            AddNote(s, FramesFor(static_cast<float>(bar) * 4.0f * kBeat),
                    cache.Pad(4.0f * kBeat, hz, 0.22f), true);
        }
    }
    // A pentatonic melody plucked on the beats (0: rest).
    const float melody[] = {523.25f, 0, 659.25f, 587.33f, 523.25f, 0, 440.0f, 0,
                            440.0f, 523.25f, 0, 659.25f, 587.33f, 0, 0, 0,
                            349.23f, 440.0f, 523.25f, 0, 587.33f, 0, 523.25f, 440.0f,
                            392.0f, 0, 440.0f, 0, 392.0f, 0, 0, 0};
    const int notes = static_cast<int>(std::size(melody));
    for (int n = 0; n < notes; ++n) {
        if (melody[n] == 0) continue;
        const float start = static_cast<float>(n) * kBeat;
        AddNote(s, FramesFor(start), cache.Partial(melody[n], 0.5f, 0.25f), true);
        AddNote(s, FramesFor(start), cache.Partial(melody[n] * 2.0f, 0.12f, 0.12f), true);
    }
    return s;
}

}  // namespace

SoundBank SoundBank::Make() {
    SoundBank bank = MakeEffects();
    bank.music = MakeMusicClip();
    return bank;
}

SoundBank::Clip SoundBank::MakeMusicClip() { return Finish(MakeMusic()); }

SoundBank SoundBank::MakeEffects() {
    SoundBank bank;
    bank.hum = Finish(MakeHum());
    bank.scrape = Finish(MakeScrape());
    bank.chips = Finish(MakeChips());
    bank.hiss = Finish(MakeHiss());
    bank.knock = Finish(MakeKnock());
    bank.stamp = Finish(MakeStamp());
    bank.click = Finish(MakeClick());
    bank.tick = Finish(MakeTick());
    bank.chime = Finish(MakeChime());
    bank.failTone = Finish(MakeFailTone());
    bank.coins = Finish(MakeCoins());
    bank.swish = Finish(MakeSwish());
    bank.pop = Finish(MakePop());
    return bank;
}

float SoundBank::HumFrequencyFor(float degreesPerSecond) {
    if (!(degreesPerSecond > 0.0f)) return 0.0f;
    return 50.0f * std::cbrt(degreesPerSecond / 40.0f);
}

}  // namespace turnery
