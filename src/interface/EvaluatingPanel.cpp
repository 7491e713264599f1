#include "interface/EvaluatingPanel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

#include "levelmenu/LevelButton.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "progress/LevelController.h"

namespace turnery {

int EvaluatingPanel::ShownPercentage(float currentAccuracy) {
    // nearbyint rounds in the current mode, which is to nearest with ties to even.
    const double rounded = std::nearbyint(static_cast<double>(currentAccuracy * 100.0f));
    if (!(rounded > static_cast<double>(INT_MIN))) return INT_MIN;  // also a NaN
    if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(rounded);
}

void EvaluatingPanel::OnCreate() { CheckReferences(); }

void EvaluatingPanel::CheckReferences() const {
    const char* missing = !accuracyBarImage  ? "accuracyBarImage"
                          : !accuracyText    ? "accuracyText"
                          : !rewardMoneyText ? "rewardMoneyText"
                          : !Lumberjack      ? "Lumberjack"
                                             : nullptr;
    if (missing != nullptr) {
        throw std::logic_error("EvaluatingPanel on '" + gameObject().Name() + "': " + missing +
                               " is not assigned");
    }
    CharacterAnimator();
}

Animator& EvaluatingPanel::CharacterAnimator() const {
    auto* animator = Lumberjack.Get() != nullptr ? Lumberjack->GetComponent<Animator>() : nullptr;
    if (animator == nullptr) {
        throw std::logic_error("EvaluatingPanel on '" + gameObject().Name() +
                               "': Lumberjack carries no Animator");
    }
    return *animator;
}

void EvaluatingPanel::StartEvaluating(float accuracy) {
    CheckReferences();
    StartRoutine(ScheduleAccuracyBarImageFillAmout(accuracy));
}

Routine EvaluatingPanel::ScheduleAccuracyBarImageFillAmout(float accuracy) {
    float currentAccuracy = 0.0f;
    const float increaseSpeed = kIncreaseSpeed;
    // Written so that an accuracy that is not a number ends the fill at once.
    while (currentAccuracy < accuracy) {
        CheckReferences();  // an element destroyed during the fill stops it with an error
        const float dt = engine().Time().deltaTime;
        currentAccuracy = std::min(currentAccuracy + increaseSpeed * dt, accuracy + kOvershoot);

        accuracyBarImage->fillAmount = currentAccuracy;
        const int p = ShownPercentage(currentAccuracy);
        accuracyText->text = "Accuracy: " + std::to_string(p) + "%";

        int status = 0;
        if (p > 50) {
            accuracyBarImage->color = kGreen;
            // Saturated: a level number at the int limit has no next one to unlock.
            LevelButton::lastLvl =
                LevelController::LvlNo < INT_MAX ? LevelController::LvlNo + 1 : INT_MAX;
            rewardMoneyText->text = "COMPLETE";
            rewardMoneyText->color = kGreen;
            status = 1;
        } else {
            accuracyBarImage->color = kRed;
            rewardMoneyText->text = "TRY AGAIN";
            rewardMoneyText->color = kRed;
        }
        CharacterAnimator().SetInteger("Status", status);

        co_await NextFrame{};
    }
}

}  // namespace turnery
