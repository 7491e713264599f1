// A level start's frames: the play scene loaded again (as reset and "Play" do), headless at
// the reference phone's 1080 × 2340, and the frames after it until carving has begun. Each
// iteration is one level start; its time is the worst frame's CPU time on the main thread
// (the frame that builds the scene, or any of the 30 after it). Counters: the worst frame's CPU
// and wall time, the CPU time of the frame that builds the scene and, of that, the part spent
// drawing it (the first draw of the new scene), as the worst over the level starts; and the
// shader programs linked per level start after the first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "game/GameScenes.h"
#include "game/PlayScene.h"
#include "home/HomeScene.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/HeapPolicy.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/screen/Renderer.h"
#include "platform/storage/PersistentData.h"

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

void BM_LevelStartFrames(benchmark::State& state) {
    KeepHeapForTheGame();  // as the game runs
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "turnery-level-start-bench";
    std::filesystem::create_directories(data);
    setenv("TURNERY_DATA_DIR", data.c_str(), 1);
    HeadlessBackend::Settings settings;
    settings.width = 1080;
    settings.height = 2340;
    HeadlessBackend backend(settings);
    double worstCpu = 0.0;
    double worstWall = 0.0;
    double buildCpu = 0.0;
    double buildRenderCpu = 0.0;
    double linksPerStart = 0.0;
    {
        Engine engine;
        engine.GetInput().SetScreenSize(settings.width, settings.height);
        Renderer renderer(backend.Device());
        double renderCpu = 0.0;
        engine.SetRenderCallback([&] {
            const double cpu0 = ThreadCpuSeconds();
            renderer.Render(engine);
            renderCpu = ThreadCpuSeconds() - cpu0;
        });
        GameScenes::Register(engine, {.home = [](Engine& e) { HomeScene::Build(e); },
                                      .play = [](Engine& e) { PlayScene::Build(e); }});
        engine.LoadScene(GameScenes::kPlay);
        renderer.PrepareShaders(engine);
        for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);  // first start: caches warm
        const std::size_t linksBefore = backend.Device().Programs().LinkCount();

        for (auto _ : state) {
            double worstThis = 0.0;
            engine.LoadScene(GameScenes::kPlay);  // loaded at the end of the next frame
            for (int frame = 0; frame < 31; ++frame) {
                const double cpu0 = ThreadCpuSeconds();
                const double wall0 = WallSeconds();
                engine.Step(1.0f / 60.0f);
                const double cpu = ThreadCpuSeconds() - cpu0;
                const double wall = WallSeconds() - wall0;
                if (frame == 0) {
                    buildCpu = std::max(buildCpu, cpu);
                    buildRenderCpu = std::max(buildRenderCpu, renderCpu);
                }
                worstThis = std::max(worstThis, cpu);
                worstWall = std::max(worstWall, wall);
            }
            worstCpu = std::max(worstCpu, worstThis);
            state.SetIterationTime(worstThis);
        }
        linksPerStart = static_cast<double>(backend.Device().Programs().LinkCount() - linksBefore) /
                        static_cast<double>(state.iterations());
        engine.SetRenderCallback({});
    }
    state.counters["worst_frame_cpu_ms"] = worstCpu * 1e3;
    state.counters["worst_frame_wall_ms"] = worstWall * 1e3;
    state.counters["build_frame_cpu_ms"] = buildCpu * 1e3;
    state.counters["build_frame_render_cpu_ms"] = buildRenderCpu * 1e3;
    state.counters["programs_linked_per_start"] = linksPerStart;
}
BENCHMARK(BM_LevelStartFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace turnery

BENCHMARK_MAIN();
