#pragma once
// LevelData: the per-level records of the level-select menu, in the menu's preferences store.
//
// Every field of level N lives under "Lvl" + N + "_" followed by its name: "stars" (int),
// "score" (float), "sceneName" (string) and the booleans "isWon", "isLocked", "animateStars"
// and "animateUnlock" (StoredBool, so with "_bool" appended: level 3's lock is
// "Lvl3_isLocked_bool"). The readers create a missing field with its default (0 stars, score
// 0, not won, locked, no animation) and return it, so a level's record exists from its first
// read. The writers keep their rules: stars only rise, and raising them asks for the star
// animation; unlocking a locked level asks for the unlock animation; a writer that finds its
// field missing does not create it with the requested value (see each one).
//
// Outside the records: "currentLevelNum" (int; the level being played, 0 in the menu).
//
//   LevelData::isLocked(3);            // creates Lvl3_isLocked_bool = 1 on a fresh store
//   LevelData::setLock(3, false);      // unlocks it and sets Lvl3_animateUnlock_bool
//   LevelData::setStarCount(3, 2);     // raises the stars, sets Lvl3_animateStars_bool

#include <string>

namespace turnery {

class LevelData {
  public:
    /// Key of the level being played.
    static constexpr const char* kCurrentLevelNumKey = "currentLevelNum";
    /// The menu scene, and the scene of a level that has recorded none.
    static constexpr const char* kLevelMenuScene = "LevelMenu";

    /// The key prefix of level `LevelNum`'s record: "Lvl" + number + "_".
    static std::string getPPLevelKey(int LevelNum);

    /// Stars earned; created as 0 when missing.
    static int getStarCount(int LevelNum);
    /// Best score; created as 0 when missing.
    static float getScore(int LevelNum);
    /// Whether the level was won; created as false when missing.
    static bool isWon(int LevelNum);
    /// Whether the level cannot be opened; created as true when missing.
    static bool isLocked(int LevelNum);
    /// Whether the stars should animate when next shown; created as false when missing.
    static bool getAnimateStars(int LevelNum);
    /// Whether the lock should play its unlock animation when next shown ("animateUnlock");
    /// created as false when missing.
    static bool getAnimateLock(int LevelNum);

    /// Raises the stars: with "stars" present, a count not above the stored one changes
    /// nothing, a higher one sets "animateStars" and is written. With "stars" missing the
    /// count is written and no animation is asked for.
    static void setStarCount(int LevelNum, int StarCount);
    /// Writes the score when "score" exists; otherwise warns "Level doesn't Exists".
    static void setScore(int LevelNum, float score);
    /// Writes `Won` when "isWon" exists; otherwise writes false.
    static void setWon(int LevelNum, bool Won);
    /// With "isLocked" missing writes true (locked) and ignores the request. Otherwise writes
    /// the request, first setting "animateUnlock" when it unlocks a locked level.
    static void setLock(int LevelNum, bool isLocked);
    /// Writes "animateStars" when it exists; otherwise warns "Level doesn't Exists".
    static void AnimateStars(int LevelNum, bool animate);
    /// Writes "animateUnlock", present or not.
    static void AnimateUnlock(int LevelNum, bool animate);
    /// Writes the scene the level's button opens.
    static void setSceneName(int LevelNum, const std::string& sceneName);

    /// The level being played; 0 when missing.
    static int getCurrentLevelNum();
    /// Records the level being played (0: the menu).
    static void setCurrentLevelNum(int LevelNum);
    /// The level's recorded scene, or "LevelMenu" when it has none.
    static std::string getSceneName(int LevelNum);
    /// Time scale 1, "currentLevelNum" 0, and loads the scene "LevelMenu" in the current
    /// engine. Throws std::logic_error without an engine, std::out_of_range without the scene.
    static void goToLevelMenu();
};

}  // namespace turnery
