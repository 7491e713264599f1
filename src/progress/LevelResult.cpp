#include "progress/LevelResult.h"

#include <string>

#include "platform/storage/PreferencesStore.h"
#include "progress/LevelData.h"
#include "progress/StoredBool.h"

namespace turnery {

int LevelResult::StarsFor(float accuracy) {
    if (accuracy > 0.85f) return 3;
    if (accuracy > 0.7f) return 2;
    if (accuracy > 0.5f) return 1;
    return 0;
}

std::vector<Preferences::Write> LevelResult::PassWrites(int levelNum, float accuracy) {
    const Preferences& store = PreferencesStore::Shared();
    const std::string prefix = LevelData::getPPLevelKey(levelNum);
    const std::string scoreKey = prefix + "score";
    const std::string starsKey = prefix + "stars";
    const std::string animateKey = StoredBool::StoreKey(prefix + "animateStars");
    const std::string lockKey = StoredBool::StoreKey(prefix + "isLocked");

    std::vector<Preferences::Write> writes;
    // The record as the menu's readers would create it: every field present, a fresh level
    // locked and without animation.
    if (!store.HasKey(lockKey)) writes.push_back({lockKey, 1});
    if (!store.HasKey(animateKey)) writes.push_back({animateKey, 0});
    writes.push_back({StoredBool::StoreKey(prefix + "isWon"), 1});

    const bool hasScore = store.HasKey(scoreKey);
    const float best = hasScore ? store.GetFloat(scoreKey).value_or(0.0f) : 0.0f;
    const float percent = accuracy * 100.0f;
    if (best < percent) {
        writes.push_back({scoreKey, percent});
    } else if (!hasScore) {
        writes.push_back({scoreKey, 0.0f});
    }

    const bool hasStars = store.HasKey(starsKey);
    const int stars = hasStars ? store.GetInt(starsKey).value_or(0) : 0;
    if (stars < StarsFor(accuracy)) {
        // A rise makes the menu play the star animation when it next shows the level.
        writes.push_back({animateKey, 1});
        writes.push_back({starsKey, StarsFor(accuracy)});
    } else if (!hasStars) {
        writes.push_back({starsKey, 0});
    }
    return writes;
}

void LevelResult::RecordPass(int levelNum, float accuracy) {
    PreferencesStore::Shared().Apply(PassWrites(levelNum, accuracy));
}

}  // namespace turnery
