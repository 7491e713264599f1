// The committed demo replay drags the chisel through the lathe scene: the finger's touches
// reach the chisel, it cuts, and the rendered workpiece is narrower exactly where it went.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "game/ChiselTemplates.h"
#include "game/LatheScene.h"
#include "platform/backend/FrameLoop.h"
#include "platform/core/ReplayFile.h"

namespace turnery::testing {
namespace {

TEST(ChiselReplay, TheDemoDragCutsGroovesThatTheSilhouetteShows) {
    // Half the recorded screen size: the replay's positions scale with it.
    constexpr int kWidth = 270;
    constexpr int kHeight = 480;
    const ReplayFile replay = ReplayFile::Load(TURNERY_DEMO_REPLAY);
    Engine engine;
    HeadlessBackend backend({kWidth, kHeight, 1.0f / 60.0f, 0});
    Renderer renderer(backend.Device());
    renderer.Install(engine);
    engine.GetInput().SetScreenSize(kWidth, kHeight);
    const LatheScene::Parts parts =
        LatheScene::Build(engine, {.addTools = ChiselTemplates::AddLatheTools});
    const Rgba background = ToRgba(parts.camera->backgroundColor);
    auto isBackground = [&](const Image& image, Vector3 world) {
        const Vector3 s = parts.camera->WorldToScreenPoint(world);
        return Near(image.Pixel(int(s.x), int(s.y)), background, 3);
    };

    // Points on the top of the silhouette: in the three cut stretches (radius 19.5 from
    // x −33 to −15, 15 at x 9, 24 from x 27 to 39) and between them (radius 30).
    const Vector3 cut[] = {
        {-24.0f, 24.9f, 0.0f}, {-18.0f, 24.9f, 0.0f}, {9.0f, 21.0f, 0.0f}, {33.0f, 27.0f, 0.0f}};
    const Vector3 uncut[] = {
        {-40.5f, 27.0f, 0.0f}, {-3.0f, 27.0f, 0.0f}, {18.0f, 27.0f, 0.0f}, {43.5f, 27.0f, 0.0f}};
    Image beforeTouch;
    FrameLoop::Settings loop;
    loop.replay = &replay;
    loop.frameLimit = replay.FrameCount();
    const FrameLoop::Result result = FrameLoop::Run(engine, backend, loop, [&](std::size_t f) {
        if (f == 10) beforeTouch = backend.ReadPixels();
        return true;
    });
    ASSERT_EQ(result.frames, replay.FrameCount());
    const Image after = backend.ReadPixels();
    engine.SetRenderCallback({});

    for (const Vector3& p : cut) {
        EXPECT_FALSE(isBackground(beforeTouch, p)) << "uncarved at " << p.x << ", " << p.y;
        EXPECT_TRUE(isBackground(after, p)) << "cut at " << p.x << ", " << p.y;
    }
    for (const Vector3& p : uncut) {
        EXPECT_FALSE(isBackground(after, p)) << "kept at " << p.x << ", " << p.y;
    }
    const LatheScene::Readings readings = LatheScene::Read(engine);
    EXPECT_GT(readings.cuts, 0);
    EXPECT_GT(readings.vertices, 4);
}

}  // namespace
}  // namespace turnery::testing
