#pragma once
// A headless 108 × 192 screen (a tenth of the 1080 × 1920 reference, so one pixel is ten
// reference pixels), an engine with the renderer installed and one canvas, drawn a frame at a
// time and read back.

#include <gtest/gtest.h>

#include <memory>

#include "RenderFixture.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/EventSystem.h"
#include "platform/render/Image.h"
#include "platform/screen/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace turnery::testing {

class UiCanvasFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 108;
    static constexpr int kHeight = 192;

    /// Whether the screen has an event system, for tests that send touches or keys.
    virtual bool WithEventSystem() const { return false; }

    void SetUp() override {
        HeadlessBackend::Settings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        backend = std::make_unique<HeadlessBackend>(settings);
        renderer = std::make_unique<Renderer>(backend->Device());
        renderer->Install(engine);
        engine.GetInput().SetScreenSize(kWidth, kHeight);
        if (WithEventSystem()) engine.CreateObject("EventSystem").AddComponent<EventSystem>();
        GameObject& root = engine.CreateObject("Canvas");
        root.AddComponent<ui::RectTransform>();
        canvas = &root.AddComponent<ui::Canvas>();
    }
    void TearDown() override { engine.SetRenderCallback({}); }

    /// Runs one frame and returns the screen.
    Image Frame() {
        backend->BeginFrame(engine.GetInput());
        engine.Step(1.0f / 60.0f);
        return backend->ReadPixels();
    }

    Engine engine;
    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Renderer> renderer;
    /// The canvas every test builds under; owned by the engine.
    ui::Canvas* canvas = nullptr;
};

}  // namespace turnery::testing
