/*
 * Turns an accuracy into stars and merges a passed level into its stored record.
 */
#include "progress/LevelResult.h"

#include "progress/LevelData.h"

namespace turnery {

int LevelResult::StarsFor(float accuracy) {
    // The bounds are strict: exactly 0.7f earns one star, not two.
    if (accuracy > 0.85f) return 3;
    if (accuracy > 0.7f) return 2;
    if (accuracy > 0.5f) return 1;
    return 0;
}

void LevelResult::RecordPass(int levelNum, float accuracy) {
    // The readers create missing fields, so the writers below find them all.
    const float best = LevelData::getScore(levelNum);
    const int stars = LevelData::getStarCount(levelNum);
    LevelData::isWon(levelNum);
    LevelData::getAnimateStars(levelNum);
    LevelData::isLocked(levelNum);

    LevelData::setWon(levelNum, true);
    // After a pass at 0.78, a replay at 0.6 gives 60 and one star, so neither stored value
    // changes.
    const float percent = accuracy * 100.0f;
    if (best < percent) LevelData::setScore(levelNum, percent);
    if (stars < StarsFor(accuracy)) LevelData::setStarCount(levelNum, StarsFor(accuracy));
}

}  // namespace turnery
