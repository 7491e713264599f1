#pragma once
// EvaluatingPanel: fills the accuracy bar up to the level's accuracy and keeps the verdict up
// to date while it counts.
//
//   panel.gameObject().SetActive(true);
//   panel.StartEvaluating(0.75f);   // first step now; about 2.5 s later the bar stands at 0.75
//
// Every frame of the fill the bar grows by 0.3 per second (the last step lands at the
// accuracy plus 0.00001), the text reads "Accuracy: N%" with N the shown fraction times 100
// rounded half to even, and the verdict follows N: above 50 the bar and the verdict text turn
// green with "COMPLETE", the next level is marked unlocked (LevelButton::lastLvl =
// LevelController::LvlNo + 1) and the character's "Status" is 1; otherwise they are red
// with "TRY AGAIN" and "Status" is 0. An accuracy of 0 or less, or not a number, draws
// nothing. The fill stops when the panel's object is hidden or destroyed.

#include "look/Look.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace turnery {

class Animator;

class EvaluatingPanel : public Component {
  public:
    /// The accuracy bar, drawn filled by its fill amount. Authored; required.
    Ref<ui::Image> accuracyBarImage;
    /// The percentage text. Authored; required.
    Ref<ui::Text> accuracyText;
    /// The verdict text ("COMPLETE" or "TRY AGAIN"). Authored; required.
    Ref<ui::Text> rewardMoneyText;
    /// The character; carries an Animator with the integer parameter "Status". Authored;
    /// required.
    ObjectRef Lumberjack;  // NOLINT(readability-identifier-naming): the authored name

    /// Fill speed of the bar, accuracy units per second.
    static constexpr float kIncreaseSpeed = 0.3f;
    /// Added to the accuracy for the last step, so that the fill ends.
    static constexpr float kOvershoot = 0.00001f;
    /// Verdict colour and bar fill of "COMPLETE": a leaf green that reads over wood.
    static constexpr Color kGreen = look::kVerdictGreen;
    /// Verdict colour and bar fill of "TRY AGAIN": a brick red, softer than pure red.
    static constexpr Color kRed = look::kVerdictRed;

    /// Starts the fill towards `accuracy` (1 is a perfect match); its first step runs now.
    /// The panel's object must be active. Throws std::logic_error naming the object and the
    /// field when a reference is missing or the character has no Animator.
    void StartEvaluating(float accuracy);

    /// The percentage shown for `currentAccuracy`: times 100, rounded to the nearest integer
    /// with an exact half going to the even one, saturated to the int range.
    static int ShownPercentage(float currentAccuracy);

  protected:
    /// Checks the four references; a missing one stops the panel, naming the field.
    void OnCreate() override;

  private:
    Routine ScheduleAccuracyBarImageFillAmout(float accuracy);
    /// Throws std::logic_error naming the object and the first missing reference.
    void CheckReferences() const;
    Animator& CharacterAnimator() const;
};

}  // namespace turnery
