// turnery-evaluation-shots --level N --accuracy A --out FILE [--size WxH]
//
// Plays level N headless with a scripted carve: the blank is cut exactly along the level's
// pattern over the left part of its length, the part chosen (by bisection) so that the play
// flow's measure comes out at about A; an A of 0 or less leaves the blank uncut. The level then
// moves on through painting to the evaluation, and once the panel has counted up and the
// verdict stands, the screen is saved to FILE. Prints the measured accuracy and the verdict.
#include <charconv>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "carving/TurningController.h"
#include "game/GameScenes.h"
#include "game/PlayScene.h"
#include "geometry/AxisAccuracy.h"
#include "geometry/PatternShape.h"
#include "home/HomeScene.h"
#include "platform/core/Engine.h"
#include "platform/backend/FrameLoop.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/screen/Renderer.h"
#include "play/PlaySystem.h"
#include "progress/LevelCheck.h"
#include "progress/PlayerData.h"
#include "progress/LevelManager.h"
#include "platform/storage/PersistentData.h"

namespace {

using namespace turnery;

int Usage() {
    std::fprintf(stderr,
                 "usage: turnery-evaluation-shots --level N --accuracy A --out FILE [--size WxH]\n");
    return 2;
}

/// The left fraction of the blank to carve so that the measure is about `accuracy`.
float FractionFor(const PatternShape& pattern, float accuracy) {
    Engine scratch;
    auto& piece = scratch.CreateObject("Piece").AddConfiguredComponent<TurningController>(
        [](TurningController& c) {
            c.width = LevelCheck::kBlankWidth;
            c.height = LevelCheck::kBlankHeight;
        });
    const std::vector<Vector2> target = pattern.TransformedPoints();
    auto measure = [&](float f) {
        piece.ResetState();
        LevelCheck::CarveLeftPart(piece, pattern, f);
        return AxisAccuracy::Measure(piece.Points().value_or(std::vector<Vector2>{}), target);
    };
    float low = 0.0f;
    float high = 1.0f;
    for (int i = 0; i < 30; ++i) {
        const float mid = 0.5f * (low + high);
        (measure(mid) < accuracy ? low : high) = mid;
    }
    return 0.5f * (low + high);
}

}  // namespace

int main(int argc, char** argv) {
    int level = 1;
    float accuracy = 0.5f;
    std::string out;
    int width = 540;
    int height = 960;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view arg = argv[i];
        const std::string value = argv[i + 1];
        if (arg == "--level") {
            level = std::stoi(value);
        } else if (arg == "--accuracy") {
            accuracy = std::stof(value);
        } else if (arg == "--out") {
            out = value;
        } else if (arg == "--size" && std::sscanf(value.c_str(), "%dx%d", &width, &height) == 2) {
        } else {
            return Usage();
        }
    }
    if (out.empty() || argc % 2 == 0) return Usage();
    try {
        PlayerData::SetFilePath(PersistentData::Folder() / LevelManager::kFileName);
        PlayerData record;
        record.Load();
        record.levelIndex = level;
        record.Save();
        const std::optional<PatternShape> pattern =
            PatternShape::Load(LevelManager::PatternPath(level));
        if (!pattern) throw std::runtime_error("no pattern for level " + std::to_string(level));
        const float fraction = accuracy > 0.0f ? FractionFor(*pattern, accuracy) : 0.0f;

        HeadlessBackend::Settings settings;
        settings.width = width;
        settings.height = height;
        settings.samples = 4;
        HeadlessBackend backend(settings);
        std::optional<float> measured;
        std::string verdict;
        {
            Engine engine;
            engine.GetInput().SetScreenSize(width, height);
            Renderer renderer(backend.Device());
            renderer.Install(engine);
            GameScenes::Register(engine, {.home = [](Engine& e) { HomeScene::Build(e); },
                                          .play = [](Engine& e) { PlayScene::Build(e); }});
            engine.LoadScene(GameScenes::kPlay);
            renderer.PrepareShaders(engine);
            FrameLoop::Settings loop;
            loop.frameLimit = 60 * 12;
            FrameLoop::Run(engine, backend, loop, [&](std::size_t frame) {
                auto* play = engine.FindObjectOfType<PlaySystem>();
                if (play == nullptr) return true;
                if (frame == 2) {
                    if (auto* piece = play->targetGo->GetComponent<TurningController>()) {
                        LevelCheck::CarveLeftPart(*piece, *pattern, fraction);
                    }
                }
                if (frame == 30 || frame == 150 || frame == 200) play->CreateOrChangeToNextState();
                const PlayScene::Readings r = PlayScene::Read(engine);
                measured = r.accuracy;
                verdict = r.verdict;
                return true;
            });
            backend.ReadPixels().SavePng(out);
            engine.SetRenderCallback({});
        }
        std::printf("level %d: accuracy %.4f, verdict %s, %s\n", level,
                    measured.value_or(-1.0f), verdict.c_str(), out.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "turnery-evaluation-shots: %s\n", e.what());
        return 1;
    }
    return 0;
}
