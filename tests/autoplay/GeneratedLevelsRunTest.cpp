// The player bot wins generated levels by touch, from a record standing at each of them: the
// first generated level, a few steps up the difficulty, and far past its ceiling.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "autoplay/AutoplayRun.h"
#include "game/GameScenes.h"
#include "platform/backend/FrameLoop.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/storage/PersistentData.h"
#include "progress/LevelManager.h"
#include "progress/PlayerData.h"
#include "support/HeadlessGame.h"

namespace turnery {
namespace {

class GeneratedLevelRun : public ::testing::TestWithParam<int> {};

TEST_P(GeneratedLevelRun, TheBotPassesItByTouch) {
    const int level = GetParam();
    const std::filesystem::path folder =
        UseFreshDataFolder("GeneratedLevel" + std::to_string(level));
    PlayerData::SetFilePath(folder / LevelManager::kFileName);
    PlayerData start;
    start.levelIndex = level;
    start.Save();

    // The sanitizer build's small screen and long frame: the carving is the same.
    HeadlessBackend backend({180, 320, 1.0f / 30.0f, 0});
    std::vector<AutoplayRun::Level> played;
    {
        HeadlessGame game(backend, 180, 320);
        Engine& engine = game.engine;
        engine.LoadScene(GameScenes::kHome);
        AutoplayRun run(engine, {.levels = 1}, [](const std::string&) {});
        FrameLoop::Settings loop;
        loop.frameLimit = 3000;
        loop.touchSource = run.TouchSource();
        FrameLoop::Run(engine, backend, loop, [&](std::size_t) { return run.AfterFrame(); });
        EXPECT_FALSE(run.Problem()) << *run.Problem();
        played = run.Levels();
    }
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].level, level);
    EXPECT_TRUE(played[0].passed);
    EXPECT_GE(played[0].accuracy, 0.6f) << "with " << played[0].chisel;

    PlayerData record;
    record.Load();
    EXPECT_EQ(record.levelIndex, level + 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, GeneratedLevelRun, ::testing::Values(11, 20, 50, 100, 500));

}  // namespace
}  // namespace turnery
