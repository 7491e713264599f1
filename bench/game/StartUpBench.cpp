// The game's start, piece by piece, as `turnery --headless` runs it to its first frame (540 ×
// 960, four samples). The process-wide part that happens once, the EGL display (loading and
// initialising Mesa's driver), is timed once before the benchmarks run and reported as the
// counter first_display_ms of each (with the first context); the rest repeats per iteration:
//   BM_StartContext        a new headless context and its graphics device;
//   BM_StartSoundBank      synthesising every sound of the game;
//   BM_StartHomeFirstFrame a new context, an engine with the renderer, the home scene built,
//                          its shaders prepared and its first frame drawn and read back
//                          (the program cache starts empty, as in a new process).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "game/GameScenes.h"
#include "game/PlayScene.h"
#include "home/HomeScene.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/screen/Renderer.h"
#include "sound/SoundBank.h"

namespace turnery {
namespace {

HeadlessBackend::Settings StartSettings() {
    HeadlessBackend::Settings settings;
    settings.width = 540;
    settings.height = 960;
    settings.samples = 4;
    return settings;
}

double firstDisplayMilliseconds = 0.0;

void BM_StartContext(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessBackend backend(StartSettings());
        benchmark::DoNotOptimize(&backend);
    }
    state.counters["first_display_ms"] = firstDisplayMilliseconds;
}
BENCHMARK(BM_StartContext)->Unit(benchmark::kMillisecond);

void BM_StartSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank = SoundBank::Make();
        benchmark::DoNotOptimize(&bank);
    }
}
BENCHMARK(BM_StartSoundBank)->Unit(benchmark::kMillisecond);

void BM_StartHomeFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessBackend backend(StartSettings());
        {
            Engine engine;
            engine.GetInput().SetScreenSize(540, 960);
            Renderer renderer(backend.Device());
            renderer.Install(engine);
            GameScenes::Register(engine, {.home = [](Engine& e) { HomeScene::Build(e); },
                                          .play = [](Engine& e) { PlayScene::Build(e); }});
            engine.LoadScene(GameScenes::kHome);
            renderer.PrepareShaders(engine);
            backend.BeginFrame(engine.GetInput());
            engine.Step(1.0f / 60.0f);
            benchmark::DoNotOptimize(backend.ReadPixels());
            engine.SetRenderCallback({});
        }
    }
    state.counters["first_display_ms"] = firstDisplayMilliseconds;
}
BENCHMARK(BM_StartHomeFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace turnery

int main(int argc, char** argv) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "turnery-start-up-bench";
    std::filesystem::create_directories(data);
    setenv("TURNERY_DATA_DIR", data.c_str(), 1);
    {
        const auto start = std::chrono::steady_clock::now();
        turnery::HeadlessBackend first(turnery::StartSettings());
        turnery::firstDisplayMilliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
