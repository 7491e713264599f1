/*
 * Runs the judgement as a timed routine beside a per-frame update. Enter hands the routine to the
 * play system; it waits out the transition, measures and announces the accuracy, places the
 * pattern, pauses, and passes the same accuracy on to Judge. The update shares one flag with
 * Judge, rotateTarget_, and does nothing until that is set.
 */
#include "play/EvaluatingState.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "carving/TurningController.h"
#include "events/GUIEventDispatcher.h"
#include "geometry/AccuracyEvaluator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "play/AnimationControllerProxy.h"
#include "play/PlaySystem.h"
#include "progress/LevelManager.h"
#include "progress/LevelResult.h"

namespace turnery {

int EvaluatingState::Reward(float accuracy) {
    // Float arithmetic on purpose: 0.201 × 500 is exactly 100.5 in float, which goes to 100.
    const float money = std::nearbyint(accuracy * kRewardFactor);
    // The negated comparison also catches NaN, for which every comparison is false, so NaN earns 0
    // and never reaches the cast.
    if (!(money >= 0.0f)) return 0;
    // As a float the int maximum rounds up to 2147483648, one more than int holds, so the test has
    // to be >=; casting that value to int would be undefined.
    if (money >= static_cast<float>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(money);
}

int EvaluatingState::SaturatingAdd(int value, int amount) {
    // Added in 64 bits because int overflow is undefined: 2147483647 + 1 becomes 2147483648 here
    // and is then held at 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

void EvaluatingState::Enter() { StartRoutine(Schedule()); }

void EvaluatingState::Update() {
    if (!rotateTarget_) return;
    // Scaling by the frame time keeps the rate independent of the frame rate: a 0.05 s frame turns
    // the piece by 2°.
    const float dt = system.engine().Time().deltaTime;
    Required(target, "target").transform().Rotate({dt * kSpinDegreesPerSecond, 0.0f, 0.0f});
}

Routine EvaluatingState::Schedule() {
    GameObject& workpiece = Required(target, "target");
    auto* proxy = workpiece.GetComponent<AnimationControllerProxy>();
    if (proxy == nullptr) {
        throw std::logic_error("EvaluatingState: the workpiece has no AnimationControllerProxy");
    }
    proxy->SetEnabled(true);
    co_await Seconds{proxy->Play("PaintingToEvaluating")};

    proxy->SetEnabled(false);
    const float accuracy =
        AccuracyEvaluator::CalculateAccuracy(workpiece.GetComponent<TurningController>());
    accuracy_ = accuracy;
    GUIEventDispatcher::Instance().NotifyEvent(GUIEventID::StartEvaluating, accuracy);
    GameObject& pattern = Required(patternProjectionGo, "patternProjectionGo");
    pattern.SetActive(true);
    const Transform& placed = workpiece.transform();
    const Vector3 at = placed.LocalPosition();
    // Only x changes sign, so a workpiece at local x = -2 gets its pattern at x = 2, with the same
    // height, depth, rotation and scale.
    pattern.transform().SetLocalPosition({-at.x, at.y, at.z});
    pattern.transform().SetLocalRotation(placed.LocalRotation());
    pattern.transform().SetLocalScale(placed.LocalScale());
    co_await Seconds{kDisplayPause};

    Judge(accuracy);
}

void EvaluatingState::Judge(float accuracy) {
    // Set before the outcome is known, so a failed attempt spins and counts as judged too.
    rotateTarget_ = true;
    GUIEventDispatcher& events = GUIEventDispatcher::Instance();
    if (!Passes(accuracy)) {
        playerPassed_ = false;
        events.NotifyEvent(GUIEventID::LetTryAgain);
        return;
    }
    playerPassed_ = true;
    LevelManager& levels = LevelManager::Instance();
    PlayerData* record = levels.PlayerData();
    if (record == nullptr) throw std::logic_error("EvaluatingState: no player record loaded");
    // Kept from before the increment, since the menu record belongs to the level just played: from
    // level 3 the record moves to 4, while RecordPass still gets 3.
    const int passedLevel = record->levelIndex;
    record->levelIndex = SaturatingAdd(record->levelIndex, 1);
    record->moneyScore = SaturatingAdd(record->moneyScore, Reward(accuracy));
    // On disk before any listener hears of it: a listener that fails cannot lose the pass.
    // The save keeps the record's level where it was when an earlier level was replayed.
    if (!levels.SavePlayerData()) Log::Error("EvaluatingState: the pass could not be saved");
    // A standard exception from the menu record is only logged, so the events below still go out.
    try {
        LevelResult::RecordPass(passedLevel, accuracy);
    } catch (const std::exception& e) {
        Log::Error(std::string("EvaluatingState: the level menu's record of the pass could not "
                               "be written: ") +
                   e.what());
    }
    events.NotifyEvent(GUIEventID::UpdateMoney, record->moneyScore);
    events.NotifyEvent(GUIEventID::CanRestartOrGoNext);
}

}  // namespace turnery
