#pragma once
// PlaySceneFixture: the game's real play scene on a headless 270×480 screen, with the record
// file in the test's data folder removed first so every test starts at level 1. Frames are
// stepped by hand with the touches a test gives.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "game/GameScenes.h"
#include "game/LatheScene.h"
#include "game/PlayScene.h"
#include "platform/Engine.h"
#include "platform/PersistentData.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/render/Renderer.h"
#include "play/PlaySystem.h"
#include "progress/LevelManager.h"

namespace turnery {

class PlaySceneFixture : public ::testing::Test {
  public:
    /// Screen size, pixels.
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;
    /// Frame time, seconds.
    static constexpr float kDt = 1.0f / 60.0f;

  protected:
    void SetUp() override {
        std::filesystem::remove(RecordPath());
        backend =
            std::make_unique<HeadlessBackend>(HeadlessBackend::Settings{kWidth, kHeight, kDt, 0});
        Start();
    }
    void TearDown() override { Stop(); }

    /// Called in Start once the engine exists, before the play scene loads.
    virtual void OnEngineMade() {}
    /// Called first in Stop, while the engine still exists.
    virtual void OnStopping() {}

    /// A fresh engine with the game's scenes, on the play scene.
    void Start() {
        engine = std::make_unique<Engine>();
        engine->GetInput().SetScreenSize(kWidth, kHeight);
        renderer = std::make_unique<Renderer>(backend->Device());
        renderer->Install(*engine);
        OnEngineMade();
        GameScenes::Register(*engine, {.play = [](Engine& e) { PlayScene::Build(e); }});
        engine->LoadScene(GameScenes::kPlay);
    }
    void Stop() {
        OnStopping();
        if (engine) engine->SetRenderCallback({});
        engine.reset();  // its paint textures go before the renderer's device
        renderer.reset();
    }

    static std::filesystem::path RecordPath() {
        return PersistentData::Folder() / LevelManager::kFileName;
    }

    void Frame(std::vector<Touch> touches = {}) {
        backend->BeginFrame(engine->GetInput());
        engine->GetInput().SetTouches(std::move(touches));
        engine->Step(kDt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    PlaySystem& Play() const { return PlaySystem::Instance(); }
    GameObject& Workpiece() const { return *engine->FindObject(LatheScene::kWorkpieceName); }

    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Engine> engine;
};

}  // namespace turnery
