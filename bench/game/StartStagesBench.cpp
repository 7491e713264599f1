// The game's start, stage by stage, as the desktop app makes it headless at 540 × 960: the
// offscreen GL context, the sound output (OpenAL's loopback), the game's sounds, the home
// scene with its shaders, and the first frame. Each iteration is one whole start in this
// process; its time is the wall time from the context's request to the first frame's end.
// Counters: each stage's wall and main-thread CPU time, averaged over the iterations; the
// first iteration's context separately (the first EGL display and driver load happen once a
// process, as at a real start).
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

#include "game/GameScenes.h"
#include "game/PlayScene.h"
#include "home/HomePictures.h"
#include "home/HomeScene.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/backend/FrameLoop.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/screen/Renderer.h"
#include "progress/LevelPatterns.h"
#include "sound/GameSounds.h"

namespace turnery {
namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

/// Sums of one stage's times over the iterations.
struct Stage {
    const char* name;
    double wall = 0.0, cpu = 0.0;
    double wall0 = 0.0, cpu0 = 0.0;
    void Begin() {
        wall0 = WallSeconds();
        cpu0 = ThreadCpuSeconds();
    }
    double End() {
        const double w = WallSeconds() - wall0;
        wall += w;
        cpu += ThreadCpuSeconds() - cpu0;
        return w;
    }
};

void BM_StartToFirstFrame(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "turnery-start-stages-bench";
    std::filesystem::create_directories(data);
    setenv("TURNERY_DATA_DIR", data.c_str(), 1);
    Stage context{"context"}, audio{"audio_output"}, sounds{"game_sounds"},
        scene{"home_scene_and_shaders"}, frame{"first_frame"};
    double firstContextWall = -1.0;
    for (auto _ : state) {
        double total = 0.0;
        context.Begin();
        HeadlessBackend backend({540, 960, 1.0f / 60.0f, 4});
        const double contextWall = context.End();
        total += contextWall;
        if (firstContextWall < 0.0) firstContextWall = contextWall;
        AudioMixer mixer;
        audio.Begin();
        std::unique_ptr<OpenAlOutput> output = OpenAlOutput::OpenLoopback(mixer);
        total += audio.End();
        {
            Engine engine;
            engine.GetInput().SetScreenSize(540, 960);
            Renderer renderer(backend.Device());
            renderer.Install(engine);
            GameScenes::Register(engine, {.home = [](Engine& e) { HomeScene::Build(e); },
                                          .play = [](Engine& e) { PlayScene::Build(e); }});
            sounds.Begin();
            GameSounds::Install(engine, mixer);
            total += sounds.End();
            scene.Begin();
            engine.LoadScene(GameScenes::kHome);
            renderer.PrepareShaders(engine);
            total += scene.End();
            FrameLoop::Settings loop;
            loop.frameLimit = 1;
            FrameLoop::Result result;
            frame.Begin();
            FrameLoop::RunFrame(engine, backend, loop, result);
            total += frame.End();
            state.SetIterationTime(total);
            engine.SetRenderCallback({});
        }
    }
    const double n = static_cast<double>(state.iterations());
    for (const Stage* s : {&context, &audio, &sounds, &scene, &frame}) {
        state.counters[std::string(s->name) + "_wall_ms"] = s->wall / n * 1e3;
        state.counters[std::string(s->name) + "_cpu_ms"] = s->cpu / n * 1e3;
    }
    state.counters["first_context_wall_ms"] = firstContextWall * 1e3;
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The home scene's own pictures, drawn on the CPU: the wall, the card and the button face, and
// the piece of the level shown.
void BM_HomePictures(benchmark::State& state) {
    const std::optional<PatternShape> pattern = LevelPatterns::Load(1);
    if (!pattern) {
        state.SkipWithError("level 1 has no pattern");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(HomePictures::Backdrop().get());
        benchmark::DoNotOptimize(HomePictures::Panel(440, 280, 48.0f).get());
        benchmark::DoNotOptimize(HomePictures::ButtonFace(320, 100, 44.0f).get());
    }
}
BENCHMARK(BM_HomePictures)->Unit(benchmark::kMillisecond);

void BM_HomePiecePicture(benchmark::State& state) {
    const std::optional<PatternShape> pattern = LevelPatterns::Load(1);
    if (!pattern) {
        state.SkipWithError("level 1 has no pattern");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(HomePictures::Piece(*pattern, "piece").get());
}
BENCHMARK(BM_HomePiecePicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace turnery

BENCHMARK_MAIN();
