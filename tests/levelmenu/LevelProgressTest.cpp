// Progress and the menu: a pass's record (won, best score, stars by accuracy), and a level
// chosen on the menu played instead of the record's level without taking the record back.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "geometry/PatternShape.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "progress/LevelData.h"
#include "progress/LevelManager.h"
#include "progress/LevelResult.h"
#include "progress/PlayerData.h"
#include "support/DataFolderOverride.h"
#include "support/MemoryPreferences.h"
#include "support/ScratchFolder.h"

namespace turnery {
namespace {

using Value = MemoryPreferences::Value;

// The limits 0.5, 0.7 and 0.85 are exclusive: an accuracy exactly on a limit earns the lower
// count, and just above it one star more. The cases sit on both sides of each limit.
TEST(LevelResult, StarsByAccuracy) {
    struct Case {
        float accuracy;
        int stars;
    };
    for (const Case& c : {Case{0.2f, 0}, Case{0.5f, 0}, Case{0.501f, 1}, Case{0.7f, 1},
                          Case{0.701f, 2}, Case{0.85f, 2}, Case{0.851f, 3}, Case{1.0f, 3}}) {
        EXPECT_EQ(LevelResult::StarsFor(c.accuracy), c.stars) << c.accuracy;
    }
}

// Three passes of one level in a row, each building on what the last one stored: a first record, a
// worse replay that must change nothing, and a better one.
TEST(LevelResult, APassMarksTheLevelWonAndKeepsTheBestScoreAndStars) {
    MemoryPreferences store;
    // Accuracy is a fraction and the score a percentage, so 0.78 is stored as 78. It lies above
    // 0.7 but not above 0.85, which makes two stars.
    LevelResult::RecordPass(3, 0.78f);  // never shown on the menu
    EXPECT_EQ(store.values.at("Lvl3_isWon_bool"), Value(1));
    EXPECT_FLOAT_EQ(LevelData::getScore(3), 78.0f);
    EXPECT_EQ(store.values.at("Lvl3_stars"), Value(2));
    EXPECT_EQ(store.values.at("Lvl3_animateStars_bool"), Value(1)) << "two stars are new";
    EXPECT_EQ(store.values.at("Lvl3_isLocked_bool"), Value(1)) << "locks are the menu's";

    // Clearing the flag first makes the next check meaningful: a replay worth 60 and one star must
    // leave it cleared, since no star is new.
    LevelData::AnimateStars(3, false);  // the menu showed them
    LevelResult::RecordPass(3, 0.6f);   // a worse replay
    EXPECT_FLOAT_EQ(LevelData::getScore(3), 78.0f);
    EXPECT_EQ(store.values.at("Lvl3_stars"), Value(2));
    EXPECT_EQ(store.values.at("Lvl3_animateStars_bool"), Value(0));

    // 0.9 is above 0.85, so a third star is earned and the flag is raised again.
    LevelResult::RecordPass(3, 0.9f);  // a better one
    EXPECT_FLOAT_EQ(LevelData::getScore(3), 90.0f);
    EXPECT_EQ(store.values.at("Lvl3_stars"), Value(3));
    EXPECT_EQ(store.values.at("Lvl3_animateStars_bool"), Value(1));
}

/// A data folder with a record file, patterns whose first point's y is their level, a store.
class ChosenLevelTest : public ::testing::Test {
  protected:
    // The data folder and the asset root both point into the scratch folder before a LevelManager
    // is created. Ten pattern files are written, so level 10 is the last one and 11 is out of
    // range.
    void SetUp() override {
        dataFolder_.emplace(scratch / "data");
        Assets::SetRoot(scratch / "assets");
        for (int level = 1; level <= 10; ++level) {
            scratch.Write("assets/Patterns/" + std::to_string(level) + ".json",
                          "{\"points\": [[-15, " + std::to_string(level) + "], [15, 5]]}");
        }
    }
    // The asset root, the current pattern and the record's path are set through static calls and
    // outlive the fixture. They are cleared here so that later tests do not see a scratch folder
    // or a pattern left from this one.
    void TearDown() override {
        dataFolder_.reset();
        Assets::SetRoot({});
        PatternShape::SetCurrent(nullptr);
        PlayerData::SetFilePath({});
    }

    void WriteRecord(int level, int money) {
        scratch.Write("data/player_data.txt", "{\"levelIndex\": " + std::to_string(level) +
                                                  ", \"moneyScore\": " + std::to_string(money) +
                                                  "}");
    }
    // Reads the file again instead of asking the manager, so the tests see what was really saved
    // and not the record in memory.
    PlayerData SavedRecord() const {
        PlayerData record;
        record.FromJsonText(ScratchFolder::Read(scratch / "data" / "player_data.txt"), "record");
        return record;
    }
    /// The level whose pattern is current.
    static int PatternLevel() {
        // Returns 0 when no pattern is current, which matches none of the levels 1 to 10.
        return PatternShape::Current() ? static_cast<int>(PatternShape::Current()->points[0].y) : 0;
    }

    // Members are destroyed in reverse order: the engine and its objects go while the store is
    // still installed, and the scratch folder outlives both.
    ScratchFolder scratch;
    MemoryPreferences store;
    Engine engine;

  private:
    std::optional<DataFolderOverride> dataFolder_;
};

TEST_F(ChosenLevelTest, AnEarlierLevelFromTheMenuPaysAgainWithoutTakingTheRecordBack) {
    WriteRecord(4, 300);
    LevelData::setCurrentLevelNum(2);
    LevelManager& manager = engine.CreateObject("Manager").AddComponent<LevelManager>();
    manager.Load(true);
    EXPECT_EQ(manager.PlayerData()->levelIndex, 2) << "the chosen level is played";
    EXPECT_EQ(PatternLevel(), 2);
    EXPECT_EQ(manager.ReachedLevel(), 4);

    // What a pass does to the record, then its save.
    manager.PlayerData()->levelIndex = 3;
    manager.PlayerData()->moneyScore = 700;
    ASSERT_TRUE(manager.SavePlayerData());
    EXPECT_EQ(SavedRecord().levelIndex, 4) << "not back to 3";
    EXPECT_EQ(SavedRecord().moneyScore, 700) << "paid again";
}

TEST_F(ChosenLevelTest, TheChoiceAndTheRecordDecideTogether) {
    // `chosen` 0 means no choice. A pass adds one to `played`, and `savedAfterPass` is the larger
    // of that and the level reached: record 2 with choice 5 saves 6. A record of 11 restarts at 1
    // and saves 2, so the old 11 no longer counts.
    struct Case {
        const char* name;
        int record;
        int chosen;
        int played;
        int savedAfterPass;
    };
    for (const Case& c : {Case{"no choice plays the record's level", 3, 0, 3, 4},
                          Case{"the record's own level", 3, 3, 3, 4},
                          Case{"a later level moves the record on", 2, 5, 5, 6},
                          Case{"a choice beyond the last level is ignored", 3, 11, 3, 4},
                          Case{"after the last level the game starts over", 11, 0, 1, 2},
                          Case{"the last level passed", 10, 10, 10, 11}}) {
        WriteRecord(c.record, 0);
        // Written for every case, 0 included, so that the choice of the case before does not carry
        // over.
        LevelData::setCurrentLevelNum(c.chosen);
        LevelManager& manager = engine.CreateObject("Manager").AddComponent<LevelManager>();
        manager.Load(true);
        EXPECT_EQ(manager.PlayerData()->levelIndex, c.played) << c.name;
        EXPECT_EQ(PatternLevel(), c.played) << c.name;
        manager.PlayerData()->levelIndex += 1;
        ASSERT_TRUE(manager.SavePlayerData()) << c.name;
        EXPECT_EQ(SavedRecord().levelIndex, c.savedAfterPass) << c.name;
        // The old manager is destroyed and a frame stepped before the next case creates its own in
        // the same engine.
        engine.Destroy(manager.gameObject());
        engine.Step(0.02f);
    }
}

}  // namespace
}  // namespace turnery
