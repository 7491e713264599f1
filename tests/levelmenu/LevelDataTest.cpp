// The level records: key names, the readers that create fields, and the writers' rules.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "progress/LevelData.h"
#include "progress/StoredBool.h"
#include "support/MemoryPreferences.h"

namespace turnery {
namespace {

using Value = MemoryPreferences::Value;

// Each test creates a MemoryPreferences that the static functions of StoredBool and LevelData then
// use without being given it, so the store must exist before the first call. A fresh store is
// empty, and the checks look at its raw keys as well as at the readers' results. The order of
// calls carries the rules: reading a level's stars, score or flags creates the missing field with
// its default, while a write to a missing field may be refused or replaced by that default. The
// last test adds an Engine to follow the return from a level to the menu.
TEST(StoredBool, StoresOneOrZeroUnderTheBoolKeyAndReportsAMissingKey) {
    MemoryPreferences store;
    StoredBool::SetBool("Music", true);
    StoredBool::SetBool("Sound", false);
    EXPECT_EQ(store.values.at("Music_bool"), Value(1));
    EXPECT_EQ(store.values.at("Sound_bool"), Value(0));
    EXPECT_FALSE(store.HasKey("Music"));
    EXPECT_TRUE(StoredBool::GetBool("Music"));
    EXPECT_FALSE(StoredBool::GetBool("Sound"));
    EXPECT_TRUE(StoredBool::HasBoolKey("Sound"));

    store.SetInt("Odd_bool", 2);  // only 1 is true
    EXPECT_FALSE(StoredBool::GetBool("Odd"));

    LogCapture log;
    EXPECT_FALSE(StoredBool::HasBoolKey("Vibrate"));
    EXPECT_FALSE(StoredBool::GetBool("Vibrate"));
    // Two calls on the missing key leave one entry, so asking whether a key exists and reading it
    // do not both report.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].message, "Value for Vibrate Doesn't Exist");
    EXPECT_FALSE(store.HasKey("Vibrate_bool")) << "a read of a missing boolean writes nothing";
}

TEST(LevelData, ReadersCreateEveryFieldOfAFreshRecordUnderItsKey) {
    MemoryPreferences store;
    EXPECT_EQ(LevelData::getPPLevelKey(7), "Lvl7_");
    EXPECT_EQ(LevelData::getPPLevelKey(12), "Lvl12_");

    LogCapture log;
    EXPECT_EQ(LevelData::getStarCount(7), 0);
    EXPECT_EQ(LevelData::getScore(7), 0.0f);
    EXPECT_FALSE(LevelData::isWon(7));
    EXPECT_TRUE(LevelData::isLocked(7));
    EXPECT_FALSE(LevelData::getAnimateStars(7));
    EXPECT_FALSE(LevelData::getAnimateLock(7));
    EXPECT_EQ(LevelData::getSceneName(7), "LevelMenu") << "no scene recorded";
    EXPECT_TRUE(log.Entries().empty()) << "the readers never report a missing field";

    // Comparing the whole map also proves that no further key was written. A fresh level is
    // locked, and its score is kept as a float beside the integers.
    const std::map<std::string, Value> expected{
        {"Lvl7_animateStars_bool", 0}, {"Lvl7_animateUnlock_bool", 0}, {"Lvl7_isLocked_bool", 1},
        {"Lvl7_isWon_bool", 0},        {"Lvl7_score", 0.0f},           {"Lvl7_stars", 0}};
    EXPECT_EQ(store.values, expected) << "the scene name is not created by a read";

    LevelData::setSceneName(7, "Play");
    EXPECT_EQ(store.values.at("Lvl7_sceneName"), Value(std::string("Play")));
    EXPECT_EQ(LevelData::getSceneName(7), "Play");
}

TEST(LevelData, StarsOnlyRiseAndARiseAsksForTheStarAnimation) {
    struct Case {
        const char* name;
        std::optional<int> stored;  // none: the record was never read
        int request;
        int starsAfter;
        bool animateAfter;
    };
    for (const Case& c :
         {Case{"after three stars two change nothing", 3, 2, 3, false},
          Case{"equal stars change nothing", 2, 2, 2, false},
          Case{"after one star two are written", 1, 2, 2, true},
          Case{"a missing field is written without animation", std::nullopt, 2, 2, false}}) {
        MemoryPreferences store;
        if (c.stored) {
            // The reads create the count and the animation flag, and the direct SetInt then sets
            // the count without passing the rule under test. The third case goes from 1 to 2, so
            // the count is written and the flag becomes 1.
            LevelData::getStarCount(7);
            LevelData::getAnimateStars(7);
            store.SetInt("Lvl7_stars", *c.stored);
        }
        LogCapture log;
        LevelData::setStarCount(7, c.request);
        EXPECT_EQ(store.GetInt("Lvl7_stars"), c.starsAfter) << c.name;
        // A flag that does not exist counts as no animation, so the missing-field case needs no
        // check of its own.
        EXPECT_EQ(store.GetInt("Lvl7_animateStars_bool").value_or(0) == 1, c.animateAfter)
            << c.name;
        EXPECT_TRUE(log.Entries().empty()) << c.name;
    }
}

TEST(LevelData, ARiseOnARecordWithoutTheAnimationFlagWarnsAndStillWritesTheStars) {
    MemoryPreferences store;
    // Only the star count exists, so the rise from 1 to 3 is stored while the flag is refused with
    // a warning and not created.
    store.SetInt("Lvl4_stars", 1);
    LogCapture log;
    LevelData::setStarCount(4, 3);
    EXPECT_EQ(store.GetInt("Lvl4_stars"), 3);
    EXPECT_FALSE(store.HasKey("Lvl4_animateStars_bool"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Level doesn't Exists"));
}

TEST(LevelData, LockRulesAndTheUnlockAnimation) {
    MemoryPreferences store;
    // Never read: the request is ignored and the level is written locked.
    LevelData::setLock(7, false);
    EXPECT_EQ(store.values.at("Lvl7_isLocked_bool"), Value(1));
    EXPECT_FALSE(store.HasKey("Lvl7_animateUnlock_bool"));
    // Now it exists: the second call unlocks it and asks for the animation.
    LevelData::setLock(7, false);
    EXPECT_EQ(store.values.at("Lvl7_isLocked_bool"), Value(0));
    EXPECT_EQ(store.values.at("Lvl7_animateUnlock_bool"), Value(1));

    // Unlocking an unlocked level asks for no animation.
    LevelData::AnimateUnlock(7, false);
    // The flag was cleared just above, so a 1 afterwards could only come from this call.
    LevelData::setLock(7, false);
    EXPECT_EQ(store.values.at("Lvl7_animateUnlock_bool"), Value(0));
    // Locking asks for none either.
    LevelData::setLock(7, true);
    EXPECT_EQ(store.values.at("Lvl7_isLocked_bool"), Value(1));
    EXPECT_EQ(store.values.at("Lvl7_animateUnlock_bool"), Value(0));
}

TEST(LevelData, WritersOnMissingFieldsKeepTheirDefaults) {
    MemoryPreferences store;
    LogCapture log;
    LevelData::setScore(5, 87.5f);
    LevelData::AnimateStars(5, true);
    EXPECT_FALSE(store.HasKey("Lvl5_score"));
    EXPECT_FALSE(store.HasKey("Lvl5_animateStars_bool"));
    // One entry for each of the two refused writes; setWon below differs in that it creates its
    // missing field.
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Level doesn't Exists"));

    LevelData::setWon(5, true);  // missing: written as not won
    EXPECT_EQ(store.values.at("Lvl5_isWon_bool"), Value(0));
    LevelData::setWon(5, true);
    EXPECT_EQ(store.values.at("Lvl5_isWon_bool"), Value(1));

    LevelData::AnimateUnlock(5, true);  // written whether or not it existed
    EXPECT_EQ(store.values.at("Lvl5_animateUnlock_bool"), Value(1));

    // The read creates the score field at 0, so this time the same setScore is accepted.
    LevelData::getScore(5);
    LevelData::setScore(5, 87.5f);
    EXPECT_EQ(LevelData::getScore(5), 87.5f);
}

TEST(LevelData, CurrentLevelAndTheWayBackToTheMenu) {
    MemoryPreferences store;
    EXPECT_EQ(LevelData::getCurrentLevelNum(), 0) << "missing reads as the menu";
    EXPECT_FALSE(store.HasKey("currentLevelNum"));
    LevelData::setCurrentLevelNum(4);
    EXPECT_EQ(LevelData::getCurrentLevelNum(), 4);

    Engine engine;
    int menuLoads = 0;
    engine.RegisterScene(0, "Home", [](Engine&) {});
    engine.RegisterScene(2, "LevelMenu", [&](Engine& e) {
        ++menuLoads;
        e.CreateObject("menu");
    });
    engine.LoadScene(0);
    engine.SetTimeScale(0.0f);  // a paused level
    LevelData::goToLevelMenu();
    // The scene is loaded within the call, with no frame run in between. The time scale must go
    // back to 1, or the menu would stay paused like the level.
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(engine.Time().timeScale, 1.0f);
    EXPECT_EQ(store.values.at("currentLevelNum"), Value(0));
    EXPECT_EQ(engine.ActiveScene(), 2);
}

}  // namespace
}  // namespace turnery
