// The player bot plays the game from its home screen with a fresh record, by touch alone, and
// wins: every level it plays passes with a good accuracy, level 1 well within 90 s of game
// time, the record on disk moves on by one level a pass and holds the sum of the rewards, the
// summary has one line a level with exactly its members and one for the run, and the
// screenshots come at the moments they are named for. (The sanitizer build plays level 1
// only, on a smaller screen at a longer frame time.)
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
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

TEST(AutoplayRun, WinsLevelsFromAFreshRecordByTouch) {
    // A data folder of its own, empty: a fresh record.
    const std::filesystem::path folder = UseFreshDataFolder("AutoplayRun");

    const int levels = TURNERY_AUTOPLAY_LEVELS;
    HeadlessBackend backend(
        {TURNERY_AUTOPLAY_WIDTH, TURNERY_AUTOPLAY_HEIGHT, TURNERY_AUTOPLAY_DT, 0});
    std::vector<std::string> shots;
    std::vector<std::string> lines;
    std::vector<AutoplayRun::Level> played;
    bool succeeded = false;
    {
        HeadlessGame game(backend, TURNERY_AUTOPLAY_WIDTH, TURNERY_AUTOPLAY_HEIGHT);
        Engine& engine = game.engine;
        engine.LoadScene(GameScenes::kHome);

        AutoplayRun run(engine, {.levels = levels},
                        [&](const std::string& name) { shots.push_back(name); });
        FrameLoop::Settings loop;
        loop.frameLimit = static_cast<std::size_t>(levels) * 3000;  // far more than a level takes
        loop.touchSource = run.TouchSource();
        const FrameLoop::Result result =
            FrameLoop::Run(engine, backend, loop, [&](std::size_t) { return run.AfterFrame(); });
        EXPECT_FALSE(run.Problem()) << *run.Problem();
        succeeded = run.Succeeded();
        played = run.Levels();
        lines = run.SummaryLines(result);
    }

    EXPECT_TRUE(succeeded);
    ASSERT_EQ(played.size(), static_cast<std::size_t>(levels));
    int rewards = 0;
    for (int i = 0; i < levels; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const AutoplayRun::Level& level = played[i];
        EXPECT_EQ(level.level, i + 1);
        EXPECT_TRUE(level.passed);
        EXPECT_GE(level.accuracy, 0.6f);
        rewards += static_cast<int>(std::nearbyint(level.accuracy * 500.0f));
        EXPECT_EQ(level.money, rewards);
    }
    EXPECT_LT(played[0].gameSeconds, 90.0);

    // The record on disk.
    PlayerData::SetFilePath(folder / LevelManager::kFileName);
    PlayerData record;
    record.Load();
    EXPECT_EQ(record.levelIndex, levels + 1);
    EXPECT_EQ(record.moneyScore, rewards);

    // One line a level with exactly its members, in order, then the run's.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(levels) + 1);
    const std::vector<std::string> members{"level",        "accuracy",     "passed",
                                           "money",        "cuts",         "game_seconds",
                                           "frame_ms_p99", "update_ms_p99"};
    for (int i = 0; i < levels; ++i) {
        const nlohmann::ordered_json line = nlohmann::ordered_json::parse(lines[i]);
        std::vector<std::string> keys;
        for (const auto& item : line.items()) keys.push_back(item.key());
        EXPECT_EQ(keys, members);
        EXPECT_EQ(line["level"], i + 1);
        EXPECT_EQ(line["passed"], true);
        EXPECT_GT(line["cuts"].get<int>(), 0);
        EXPECT_GT(line["frame_ms_p99"].get<double>(), 0.0);
        EXPECT_LE(line["update_ms_p99"].get<double>(), line["frame_ms_p99"].get<double>());
    }
    const nlohmann::json run = nlohmann::json::parse(lines.back());
    EXPECT_EQ(run["levels"], levels);
    EXPECT_EQ(run["passed"], levels);
    EXPECT_EQ(run["money"], rewards);

    // The home screen the game opens with, then the moments of the first level.
    EXPECT_EQ(shots,
              (std::vector<std::string>{"home", "carving", "painting", "decals", "evaluation"}));
}

}  // namespace
}  // namespace turnery
