#pragma once
// The lathe scene on a 270 × 480 headless screen, drawn a frame at a time and read back.

#include <gtest/gtest.h>

#include <memory>

#include "RenderFixture.h"
#include "game/LatheScene.h"

namespace turnery::testing {

class LatheSceneFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    void SetUp() override {
        backend = std::make_unique<HeadlessBackend>(
            HeadlessBackend::Settings{kWidth, kHeight, 1.0f / 60.0f, 0});
        renderer = std::make_unique<Renderer>(backend->Device());
        renderer->Install(engine);
        engine.GetInput().SetScreenSize(kWidth, kHeight);
        parts = LatheScene::Build(engine);
        background = ToRgba(parts.camera->backgroundColor);
    }
    void TearDown() override { engine.SetRenderCallback({}); }

    /// Runs one frame and reads the screen back.
    Image Frame() {
        backend->BeginFrame(engine.GetInput());
        engine.Step(1.0f / 60.0f);
        return backend->ReadPixels();
    }

    Engine engine;
    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Renderer> renderer;
    LatheScene::Parts parts;
    /// The camera's background colour as the screen holds it.
    Rgba background{};
};

}  // namespace turnery::testing
