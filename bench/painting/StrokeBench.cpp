// One brush stroke on the lathe's workpiece at the game's paint size (1024²) on the headless
// renderer: the stroke pass (edge strips and the mesh) into the scratch target and the copy
// into the paint, with and without the depth map of hidden surfaces, over the texels the
// stroke can change (the game's path) and over the whole texture, and the copy alone. Each
// iteration ends with Graphics::Finish, so the GPU's work is inside the measured time.
#include <benchmark/benchmark.h>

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

void Stroke(benchmark::State& state, bool depthMap, bool wholeTexture = false) {
    Lathe lathe;
    if (!depthMap) lathe.painter->occlusionMaterial = nullptr;
    lathe.controller->wholeTextureStrokes = wholeTexture;
    lathe.painter->PaintAt(lathe.pointer);  // compiles the shaders
    Graphics::Finish();
    for (auto _ : state) {
        lathe.painter->PaintAt(lathe.pointer);
        Graphics::Finish();
    }
    state.counters["texels"] =
        double(lathe.controller->textureSize) * lathe.controller->textureSize;
}

void BM_Stroke(benchmark::State& state) { Stroke(state, true); }
void BM_StrokeFacingTestOnly(benchmark::State& state) { Stroke(state, false); }
// The plain path: every stroke draws and copies the whole texture.
void BM_StrokeWholeTexture(benchmark::State& state) { Stroke(state, true, true); }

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
BENCHMARK(BM_PaintCopyOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace turnery

BENCHMARK_MAIN();
