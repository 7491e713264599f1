// Without a sound device the game plays a level silently and says so once in the log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/GameScenes.h"
#include "game/LatheScene.h"
#include "game/PlayScene.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/backend/FrameLoop.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ReplayFile.h"
#include "platform/screen/Renderer.h"
#include "sound/GameSounds.h"

namespace turnery {
namespace {

// Opens the audio output with no usable driver, then replays a recorded carving through a headless
// engine and checks that the level still produced cuts. Each frame the callback polls the sound
// component, which works on a mixer that nothing drains. The log is counted after the engine is
// gone, so messages from teardown count too.
TEST(NoSoundDevice, TheGamePlaysALevelAndLogsTheFactOnce) {
    // OpenAL Soft tries only the drivers named here: none that exists.
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    // Must exist before OpenDevice, or the warning logged there would be missed.
    LogCapture log;
    AudioMixer mixer;
    std::unique_ptr<OpenAlOutput> output = OpenAlOutput::OpenDevice(mixer);
    EXPECT_FALSE(output);

    const ReplayFile replay = ReplayFile::Load(TURNERY_ASSET_DIR "/Replays/carve.replay");
    HeadlessBackend backend({270, 480, 1.0f / 60.0f, 0});
    int cuts = 0;
    {
        Engine engine;
        engine.GetInput().SetScreenSize(270, 480);
        Renderer renderer(backend.Device());
        renderer.Install(engine);
        GameScenes::Register(engine, {.home = [](Engine&) {}, .play = [](Engine& e) { PlayScene::Build(e); }});
        GameSounds& sounds = GameSounds::Install(engine, mixer);
        engine.LoadScene(GameScenes::kPlay);
        FrameLoop::Settings loop;
        loop.replay = &replay;
        loop.frameLimit = replay.FrameCount();
        bool heardCut = false;
        FrameLoop::Run(engine, backend, loop, [&](std::size_t) {
            if (output) output->Advance(engine.Time().unscaledDeltaTime);
            // CutThisFrame speaks for one frame only, so the result is latched; reading it after
            // the loop would show just the last frame.
            heardCut = heardCut || sounds.CutThisFrame();
            return true;
        });
        cuts = LatheScene::Read(engine).cuts;
        EXPECT_TRUE(heardCut);  // the sound component followed the cuts all the same
        // The renderer is destroyed before the engine, so the engine must drop its callback first.
        engine.SetRenderCallback({});
    }
    EXPECT_GT(cuts, 0);
    int lines = 0;
    for (const LogCapture::Entry& entry : log.Entries()) {
        // Adds 0 or 1 per entry, however often the text occurs in it.
        lines += entry.message.find("Audio:") != std::string::npos;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sound device"));
}

}  // namespace
}  // namespace turnery
