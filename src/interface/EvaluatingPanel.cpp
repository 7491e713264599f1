/*
 * Counts the accuracy bar up over several frames and then shows a verdict that was fixed before
 * the first frame. StartEvaluating checks the references and starts the routine; the routine asks
 * VerdictFor once, advances the bar by frame time and calls Land when the count arrives. Land also
 * writes LevelButton::lastLvl, which lives outside the panel, so a fill cut short unlocks nothing.
 */
#include "interface/EvaluatingPanel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

#include "levelmenu/LevelButton.h"
#include "levelmenu/ScoreText.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "play/EvaluatingState.h"
#include "progress/LevelController.h"
#include "progress/LevelResult.h"

namespace turnery {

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
    // Called for its throw: an assigned Lumberjack without an Animator is reported here, not at
    // the end of the fill.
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

EvaluatingPanel::Verdict EvaluatingPanel::VerdictFor(float accuracy) {
    if (!EvaluatingState::Passes(accuracy)) return {"TRY AGAIN", kRed, false, 0, 0};
    const int stars = LevelResult::StarsFor(accuracy);
    // Compares tenths of a percent, the precision shown on screen, so verdict and text cannot
    // disagree: the limit is 10 * 50 = 500, and a shown 50.0% is still GOOD while 50.1% is
    // COMPLETE.
    if (ScoreText::Tenths(accuracy) > 10LL * kCompleteAbovePercent) {
        return {"COMPLETE", kGreen, true, 1, stars};
    }
    return {"GOOD", kAmber, true, 1, stars};
}

std::string EvaluatingPanel::StarSigns(int stars) {
    std::string signs;
    // The fixed three rounds do the clamping: 2 gives two filled and one hollow, a negative count
    // three hollow, 5 three filled.
    for (int i = 0; i < 3; ++i) signs += i < stars ? "\u2605" : "\u2606";
    return signs;
}

void EvaluatingPanel::StartEvaluating(float accuracy) {
    CheckReferences();
    StartRoutine(ScheduleAccuracyBarImageFillAmout(accuracy));
}

void EvaluatingPanel::Land(const Verdict& verdict) {
    rewardMoneyText->text = std::string(verdict.text);
    rewardMoneyText->color = verdict.color;
    if (ui::Text* stars = starsText.Get()) {
        // A failure writes an empty string, which also removes stars left from an earlier result.
        stars->text = verdict.passed ? StarSigns(verdict.stars) : std::string();
        stars->color = verdict.color;
    }
    if (verdict.passed) {
        // Saturated: a level number at the int limit has no next one to unlock.
        LevelButton::lastLvl =
            LevelController::LvlNo < INT_MAX ? LevelController::LvlNo + 1 : INT_MAX;
    }
    CharacterAnimator().SetInteger("Status", verdict.status);
}

Routine EvaluatingPanel::ScheduleAccuracyBarImageFillAmout(float accuracy) {
    const Verdict verdict = VerdictFor(accuracy);
    accuracyBarImage->color = verdict.color;
    // Written as a negation so that NaN enters this branch too; in the loop below its comparison
    // would be false at once and Land would not run.
    if (!(accuracy > 0.0f)) {
        // Nothing to count (none, or below nothing): the failure shows at once.
        accuracyBarImage->fillAmount = 0.0f;
        accuracyText->text = "Accuracy: " + ScoreText::ForAccuracy(0.0f);
        Land(verdict);
        co_return;
    }
    float currentAccuracy = 0.0f;
    const float increaseSpeed = kIncreaseSpeed;
    rewardMoneyText->text.clear();
    if (ui::Text* stars = starsText.Get()) stars->text.clear();
    while (currentAccuracy < accuracy) {
        CheckReferences();  // an element destroyed during the fill stops it with an error
        const float dt = engine().Time().deltaTime;
        // At 0.02 s per frame the count grows by 0.006. The cap keeps a long frame from running
        // past the target: for 0.75 the count ends at about 0.75001.
        currentAccuracy = std::min(currentAccuracy + increaseSpeed * dt, accuracy + kOvershoot);

        accuracyBarImage->fillAmount = currentAccuracy;
        // The text uses the smaller value, so the overshoot does not reach the displayed
        // percentage.
        accuracyText->text =
            "Accuracy: " + ScoreText::ForAccuracy(std::min(currentAccuracy, accuracy));
        if (!(currentAccuracy < accuracy)) {
            Land(verdict);
            break;
        }
        co_await NextFrame{};
    }
}

}  // namespace turnery
