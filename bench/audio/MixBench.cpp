// The sound's cost: mixing 10 ms of audio (480 stereo frames) with the voices a level plays,
// with every voice slot busy, and through OpenAL's loopback device; and rendering the game's
// clips once at start. The counter "real_time_share" is the mix's CPU time over the 10 ms it
// makes (0.02 is 2 % of one core).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/OpenAlOutput.h"
#include "sound/LatheSound.h"
#include "sound/SoundBank.h"

namespace turnery {
namespace {

constexpr int kFrames = 480;  // 10 ms at 48 kHz
constexpr double kBlockSeconds = 0.01;

const SoundBank& Bank() {
    static const SoundBank bank = SoundBank::Make();
    return bank;
}

/// A level being carved: hum, scrape, chips, the music under them, the painting hiss idle, and
/// a click and a knock ringing out.
void StartCarving(AudioMixer& mixer, LatheSound& lathe) {
    const SoundBank& bank = Bank();
    mixer.Play(bank.music, {.bus = AudioBus::Music, .volume = 0.025f, .loop = true});
    mixer.Play(bank.hiss, {.volume = 0.0f, .loop = true});
    mixer.Play(bank.click, {.volume = 0.35f});
    mixer.Play(bank.knock, {.volume = 0.45f});
    lathe.Update({.spinDegreesPerSecond = 1200.0f, .contact = true, .removedShare = 0.001f,
                  .surfaceSpeedShare = 0.7f},
                 1.0f / 60.0f);
}

void SetCounters(benchmark::State& state) {
    state.counters["real_time_share"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kBlockSeconds,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MixCarvingLevel(benchmark::State& state) {
    AudioMixer mixer;
    LatheSound lathe(mixer, Bank());
    StartCarving(mixer, lathe);
    std::vector<float> block(2 * kFrames);
    int frame = 0;
    for (auto _ : state) {
        // The lathe's voices change every frame (60 a second), so every second block.
        if (++frame % 2 == 0) {
            lathe.Update({.spinDegreesPerSecond = 1200.0f, .contact = true,
                          .removedShare = 0.0005f + 0.0001f * static_cast<float>(frame % 7),
                          .surfaceSpeedShare = 0.5f + 0.05f * static_cast<float>(frame % 5)},
                         1.0f / 60.0f);
        }
        mixer.Mix(block);
        benchmark::DoNotOptimize(block.data());
    }
    SetCounters(state);
}
BENCHMARK(BM_MixCarvingLevel);

void BM_MixEveryVoiceSlot(benchmark::State& state) {
    AudioMixer mixer;
    const SoundBank& bank = Bank();
    for (int i = 0; i < AudioMixer::kDefaultVoices; ++i) {
        mixer.Play(i % 2 ? bank.scrape : bank.music,
                   {.volume = 0.05f, .pitch = 0.9f + 0.01f * static_cast<float>(i),
                    .brightness = 0.6f, .loop = true});
    }
    std::vector<float> block(2 * kFrames);
    for (auto _ : state) {
        mixer.Mix(block);
        benchmark::DoNotOptimize(block.data());
    }
    SetCounters(state);
}
BENCHMARK(BM_MixEveryVoiceSlot);

void BM_MixCarvingLevelThroughLoopback(benchmark::State& state) {
    AudioMixer mixer;
    LatheSound lathe(mixer, Bank());
    StartCarving(mixer, lathe);
    auto output = OpenAlOutput::OpenLoopback(mixer);
    if (!output) {
        state.SkipWithError("no OpenAL loopback device");
        return;
    }
    std::size_t heard = 0;
    output->SetSink([&](std::span<const float> s) { heard += s.size(); });
    for (auto _ : state) {
        output->Advance(kBlockSeconds);
    }
    benchmark::DoNotOptimize(heard);
    SetCounters(state);
}
BENCHMARK(BM_MixCarvingLevelThroughLoopback);

void BM_SynthesiseEverySound(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank = SoundBank::Make();
        benchmark::DoNotOptimize(bank.music.get());
    }
}
BENCHMARK(BM_SynthesiseEverySound)->Unit(benchmark::kMillisecond);

// The part the game's start waits for (the music is made on a worker meanwhile).
void BM_SynthesiseEffects(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank = SoundBank::MakeEffects();
        benchmark::DoNotOptimize(bank.scrape.get());
    }
}
BENCHMARK(BM_SynthesiseEffects)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SoundBank::MakeMusicClip().get());
}
BENCHMARK(BM_SynthesiseMusic)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace turnery

BENCHMARK_MAIN();
