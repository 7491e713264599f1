// One brush stroke on the lathe's workpiece at the game's paint size (1024²) on the headless
// renderer: the stroke pass (edge strips and the mesh) into the scratch target and the copy
// into the paint, with and without the depth map of hidden surfaces, over the texels the
// stroke can change (the game's path) and over the whole texture, and the copy alone. Each
// iteration ends with Graphics::Finish, so the GPU's work is inside the measured time.
//
// Counters of the work, from one stroke on blank paint before the timed loop:
// "copied_per_changed" (texels copied into the paint ÷ texels whose paint changed) and
// "mesh_draws" (draws of the whole mesh, the depth map's included).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>

#include "game/LatheScene.h"
#include "game/PaintingSetup.h"
#include "painting/Painter.h"
#include "painting/PaintingController.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"

namespace turnery {
namespace {

struct Lathe {
    Lathe() : backend(HeadlessBackend::Settings{540, 960, 1.0f / 60.0f, 0}) {
        engine.GetInput().SetScreenSize(540, 960);
        parts = LatheScene::Build(engine);
        painter = &PaintingSetup::AddPaint(engine, parts);
        engine.Step(1.0f / 60.0f);
        controller = parts.workpiece->GetComponent<PaintingController>();
        const Vector3 front = parts.camera->WorldToScreenPoint({0.0f, 0.0f, -10.0f});
        pointer = {front.x, front.y};
    }

    HeadlessBackend backend;
    Engine engine;
    LatheScene::Parts parts;
    Painter* painter = nullptr;
    PaintingController* controller = nullptr;
    Vector2 pointer{0.0f};
};

/// Where on the piece a stroke lands: the front's middle, the front at the band's seam (the
/// piece turned so angle 0 faces the camera) and the left end, over the edge.
enum class Spot { kMiddle, kSeam, kEnd };

void Stroke(benchmark::State& state, bool depthMap, bool wholeTexture = false,
            Spot spot = Spot::kMiddle) {
    Lathe lathe;
    if (!depthMap) lathe.painter->occlusionMaterial = nullptr;
    lathe.controller->wholeTextureStrokes = wholeTexture;
    Vector2 pointer = lathe.pointer;
    if (spot == Spot::kSeam) {
        lathe.parts.workpiece->transform().SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
    } else if (spot == Spot::kEnd) {
        // Just inside the left end of the blank (x −45 … 45, radius 30) on its front.
        const Vector3 end = lathe.parts.camera->WorldToScreenPoint({-44.0f, 0.0f, -30.0f});
        pointer = {end.x, end.y};
    }
    lathe.painter->PaintAt(pointer);  // compiles the shaders
    Graphics::Finish();
    lathe.controller->ResetState();
    const Image before = lathe.controller->mainTexture->ReadPixels();
    lathe.painter->PaintAt(pointer);
    const Image after = lathe.controller->mainTexture->ReadPixels();
    std::size_t changed = 0;
    for (std::size_t i = 0; i + 3 < before.rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 4; ++c) {
            if (before.rgba[i + c] != after.rgba[i + c]) {
                ++changed;
                break;
            }
        }
    }
    state.counters["copied_per_changed"] =
        changed > 0 ? double(lathe.controller->LastStroke().texelsCopied) / double(changed) : 0.0;
    state.counters["changed"] = double(changed);
    state.counters["mesh_draws"] = lathe.painter->LastStrokeMeshDraws();
    for (auto _ : state) {
        lathe.painter->PaintAt(pointer);
        Graphics::Finish();
    }
    state.counters["texels"] =
        double(lathe.controller->textureSize) * lathe.controller->textureSize;
}

void BM_Stroke(benchmark::State& state) { Stroke(state, true); }
void BM_StrokeFacingTestOnly(benchmark::State& state) { Stroke(state, false); }
// The plain path: every stroke draws and copies the whole texture.
void BM_StrokeWholeTexture(benchmark::State& state) { Stroke(state, true, true); }
void BM_StrokeAtTheSeam(benchmark::State& state) { Stroke(state, true, false, Spot::kSeam); }
void BM_StrokeAtTheEnd(benchmark::State& state) { Stroke(state, true, false, Spot::kEnd); }

void BM_PaintCopyOnly(benchmark::State& state) {
    Lathe lathe;
    for (auto _ : state) {
        Graphics::CopyTexture(*lathe.controller->targetTexture1, *lathe.controller->mainTexture);
        Graphics::Finish();
    }
}

BENCHMARK(BM_Stroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeFacingTestOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeWholeTexture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeAtTheSeam)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeAtTheEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintCopyOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace turnery

BENCHMARK_MAIN();
