// The showroom with 1,000 kept pieces on a phone-sized headless screen (Mesa's software
// renderer): one frame of a scroll through the shelves, the whole frame as the game runs it
// (the list's rows moved or rebound, the cards' pieces that come into view drawn, at most
// three a frame, the interface drawn and the frame read back from the GPU), and the first frame
// of the scene, when the pieces are read from their files.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/GameScenes.h"
#include "game/ShowroomScene.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/screen/Renderer.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ScrollRect.h"
#include "showroom/PieceStore.h"
#include "showroom/Showroom.h"

namespace turnery {
namespace {

constexpr int kPieces = 1000;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

/// A data folder holding kPieces pieces of different shapes and paint, made once a run.
const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path made =
            std::filesystem::temp_directory_path() / ("turnery-showroom-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(made);
        PieceStore store(made / PieceStore::kFolderName);
        for (int i = 0; i < kPieces; ++i) {
            Piece piece;
            piece.level = 1 + i % 10;
            piece.accuracy = 0.4f + 0.0005f * static_cast<float>(i);
            piece.passed = i % 3 != 0;
            piece.date = "2027-01-03T04:22:00Z";
            for (int k = 0; k <= 60; ++k) {
                const float x = -45.0f + 1.5f * static_cast<float>(k);
                const float wave = std::sin(0.1f * x + 0.37f * static_cast<float>(i));
                piece.profile.emplace_back(x, 18.0f + 9.0f * wave);
            }
            piece.paint.width = piece.paint.height = 128;
            piece.paint.rgba.assign(128 * 128 * 4, 0);
            for (std::size_t t = 0; t < piece.paint.rgba.size(); t += 4) {
                const bool band = (t / 4 / 128 + static_cast<std::size_t>(i)) % 32 < 6;
                piece.paint.rgba[t] = 200;
                piece.paint.rgba[t + 1] = static_cast<std::uint8_t>(i);
                piece.paint.rgba[t + 2] = 40;
                piece.paint.rgba[t + 3] = band ? 255 : 0;
            }
            store.Add(piece);
        }
        setenv("TURNERY_DATA_DIR", made.c_str(), 1);
        return made;
    }();
    return folder;
}

struct ShowroomScreen {
    ShowroomScreen() {
        DataFolder();
        backend = std::make_unique<HeadlessBackend>(HeadlessBackend::Settings{kWidth, kHeight, 1.0f / 60.0f, 0});
        engine = std::make_unique<Engine>();
        engine->GetInput().SetScreenSize(kWidth, kHeight);
        renderer = std::make_unique<Renderer>(backend->Device());
        renderer->Install(*engine);
        GameScenes::Register(*engine, {.home = [](Engine&) {}, .play = [](Engine&) {}});
        engine->LoadScene(GameScenes::kShowroom);
        Frame();
    }
    ~ShowroomScreen() {
        engine->SetRenderCallback({});
        engine.reset();
        renderer.reset();
    }
    /// A frame as the game runs it, waited for on the GPU (the read-back of the screen
    /// included: the Arg(0) case, a frame without a scroll, measures that part alone).
    void Frame() {
        backend->BeginFrame(engine->GetInput());
        engine->Step(1.0f / 60.0f);
        backend->EndFrame();
        benchmark::DoNotOptimize(backend->ReadPixels().rgba.data());
    }
    Showroom& Room() const { return *engine->FindObjectOfType<Showroom>(); }

    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Engine> engine;
};

/// One frame of a fling down the shelves: 40 reference pixels further each frame, wrapping
/// round at the end; new shelves bring their pieces' pictures, three a frame.
void BM_ShowroomScrolledFrame(benchmark::State& state) {
    ShowroomScreen screen;
    ui::ScrollRect& view = *screen.Room().shelves->gameObject().GetComponent<ui::ScrollRect>();
    const float end = Showroom::kShelfHeight * static_cast<float>(screen.Room().shelves->ItemCount());
    float down = 0.0f;
    for (auto _ : state) {
        down = down > end ? 0.0f : down + static_cast<float>(state.range(0));
        view.SetContentPosition({0.0f, down});
        screen.Frame();
    }
    state.counters["pieces"] = static_cast<double>(screen.Room().Pieces().size());
    state.counters["rows_built"] = static_cast<double>(screen.Room().shelves->BuiltRowCount());
}
BENCHMARK(BM_ShowroomScrolledFrame)->Arg(0)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

/// Opening the showroom: 1,000 piece files read and checked, the shelves made, the first
/// frame drawn.
void BM_ShowroomOpen(benchmark::State& state) {
    for (auto _ : state) {
        ShowroomScreen screen;
        benchmark::DoNotOptimize(screen.Room().Pieces().size());
    }
}
BENCHMARK(BM_ShowroomOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace turnery

BENCHMARK_MAIN();
