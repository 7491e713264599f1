/*
 * Stores each level's progress as separate preference entries, with the level number in the key.
 * Most readers create a missing field with its default, and several writers behave differently
 * until the field exists, so a level should be read before it is written. Raising stars or
 * unlocking also sets a flag that the animation getters report later.
 */
#include "progress/LevelData.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferencesStore.h"
#include "progress/StoredBool.h"

namespace turnery {

namespace {
std::string Field(int levelNum, const char* name) {
    return LevelData::getPPLevelKey(levelNum) + name;
}

/// The boolean field, written as `fallback` first when it is missing.
bool ReadOrCreateBool(int levelNum, const char* name, bool fallback) {
    const std::string key = Field(levelNum, name);
    // The presence test goes through StoredBool because the stored key carries a suffix; the plain
    // key would not be found.
    if (!StoredBool::HasBoolKey(key)) {
        StoredBool::SetBool(key, fallback);
        return fallback;
    }
    return StoredBool::GetBool(key);
}
}  // namespace

std::string LevelData::getPPLevelKey(int LevelNum) {
    return "Lvl" + std::to_string(LevelNum) + "_";
}

int LevelData::getStarCount(int LevelNum) {
    Preferences& store = PreferencesStore::Shared();
    const std::string key = Field(LevelNum, "stars");
    if (!store.HasKey(key)) store.SetInt(key, 0);
    return store.GetInt(key).value_or(0);
}

float LevelData::getScore(int LevelNum) {
    Preferences& store = PreferencesStore::Shared();
    const std::string key = Field(LevelNum, "score");
    if (!store.HasKey(key)) store.SetFloat(key, 0.0f);
    return store.GetFloat(key).value_or(0.0f);
}

bool LevelData::isWon(int LevelNum) { return ReadOrCreateBool(LevelNum, "isWon", false); }

// The default is locked for every number, level 1 included, so a fresh store opens nothing until
// setLock has released a level.
bool LevelData::isLocked(int LevelNum) { return ReadOrCreateBool(LevelNum, "isLocked", true); }

bool LevelData::getAnimateStars(int LevelNum) {
    return ReadOrCreateBool(LevelNum, "animateStars", false);
}

bool LevelData::getAnimateLock(int LevelNum) {
    return ReadOrCreateBool(LevelNum, "animateUnlock", false);
}

void LevelData::setStarCount(int LevelNum, int StarCount) {
    Preferences& store = PreferencesStore::Shared();
    const std::string key = Field(LevelNum, "stars");
    if (store.HasKey(key)) {
        // With 2 stored, a count of 1 or 2 ends here without touching the animation flag; 3 goes
        // on.
        if (store.GetInt(key).value_or(0) >= StarCount) return;
        AnimateStars(LevelNum, true);
    }
    store.SetInt(key, StarCount);
}

void LevelData::setScore(int LevelNum, float score) {
    Preferences& store = PreferencesStore::Shared();
    const std::string key = Field(LevelNum, "score");
    if (!store.HasKey(key)) {
        Log::Warning("Level doesn't Exists");
        return;
    }
    // Unlike the stars, the score is not compared with the stored one: a lower value replaces a
    // higher one.
    store.SetFloat(key, score);
}

void LevelData::setWon(int LevelNum, bool Won) {
    const std::string key = Field(LevelNum, "isWon");
    // On a missing field the first call stores false even for a win, and only a later call can
    // store true.
    StoredBool::SetBool(key, StoredBool::HasBoolKey(key) && Won);
}

void LevelData::setLock(int LevelNum, bool isLocked) {
    const std::string key = Field(LevelNum, "isLocked");
    if (!StoredBool::HasBoolKey(key)) {
        StoredBool::SetBool(key, true);
        return;
    }
    // The old value must be read before the write below replaces it. Only locked to unlocked asks
    // for the animation; locking again leaves an earlier request standing.
    if (StoredBool::GetBool(key) && !isLocked) AnimateUnlock(LevelNum, true);
    StoredBool::SetBool(key, isLocked);
}

void LevelData::AnimateStars(int LevelNum, bool animate) {
    const std::string key = Field(LevelNum, "animateStars");
    if (!StoredBool::HasBoolKey(key)) {
        Log::Warning("Level doesn't Exists");
        return;
    }
    StoredBool::SetBool(key, animate);
}

void LevelData::AnimateUnlock(int LevelNum, bool animate) {
    // No presence test here, so an unlock is flagged even if getAnimateLock has never run for the
    // level.
    StoredBool::SetBool(Field(LevelNum, "animateUnlock"), animate);
}

void LevelData::setSceneName(int LevelNum, const std::string& sceneName) {
    PreferencesStore::Shared().SetString(Field(LevelNum, "sceneName"), sceneName);
}

int LevelData::getCurrentLevelNum() {
    // A missing key reads as 0 and is not created, unlike the star and score fields.
    return PreferencesStore::Shared().GetInt(kCurrentLevelNumKey).value_or(0);
}

void LevelData::setCurrentLevelNum(int LevelNum) {
    PreferencesStore::Shared().SetInt(kCurrentLevelNumKey, LevelNum);
}

std::string LevelData::getSceneName(int LevelNum) {
    return PreferencesStore::Shared()
        .GetString(Field(LevelNum, "sceneName"))
        .value_or(kLevelMenuScene);
}

void LevelData::goToLevelMenu() {
    Engine* engine = Engine::Current();
    if (engine == nullptr)
        throw std::logic_error("LevelData::goToLevelMenu needs a running engine");
    engine->SetTimeScale(1.0f);
    // LevelManager accepts a chosen level only from 1 up, so 0 means no choice. It is stored
    // before the load so that the menu scene already finds it.
    setCurrentLevelNum(0);
    engine->LoadScene(kLevelMenuScene);
}

}  // namespace turnery
