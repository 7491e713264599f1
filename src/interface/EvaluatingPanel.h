#pragma once
// EvaluatingPanel: fills the accuracy bar up to the level's accuracy and then shows the
// verdict, the same one the play flow judged.
//
//   panel.gameObject().SetActive(true);
//   panel.StartEvaluating(0.75f);   // first step now; about 2.5 s later the bar stands at 0.75
//
// Every frame of the fill the bar grows by 0.3 per second (the last step lands at the
// accuracy plus 0.00001) and the text reads "Accuracy: N%" with N the shown fraction as
// ScoreText writes every score (one decimal, "69.8%"), the number the level menu's tile then
// shows. The bar is drawn from the first frame in the colour of the verdict it is counting
// towards, and the verdict text, the stars and the character's "Status" land in the frame the
// count reaches the accuracy, so that a pass never shows a failure on its way up. The verdict
// is the play flow's judgement (EvaluatingState::Passes: above 0.2) in three bands:
//   failed (0.2 or less, or not a number)   red "TRY AGAIN", no stars, "Status" 0 (sulks)
//   passed, shown percentage 50.0 or less  amber "GOOD", "Status" 1
//   passed, shown percentage above 50.0    green "COMPLETE", "Status" 1
// A pass marks the next level unlocked (LevelButton::lastLvl = LevelController::LvlNo + 1)
// and shows the stars the level menu's tile gets for the same accuracy
// (LevelResult::StarsFor). An accuracy of 0 or less, or not a number, has nothing to count:
// it shows 0.0 % and the failure at once. The fill stops when the panel's object is hidden or
// destroyed.

#include <string>
#include <string_view>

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
    /// The verdict text ("COMPLETE", "GOOD" or "TRY AGAIN"). Authored; required.
    Ref<ui::Text> rewardMoneyText;
    /// The character; carries an Animator with the integer parameter "Status". Authored;
    /// required.
    ObjectRef Lumberjack;  // NOLINT(readability-identifier-naming): the authored name
    /// The stars earned, as three star signs (filled and hollow). Authored; optional.
    Ref<ui::Text> starsText;

    /// Fill speed of the bar, accuracy units per second.
    static constexpr float kIncreaseSpeed = 0.3f;
    /// Added to the accuracy for the last step, so that the fill ends.
    static constexpr float kOvershoot = 0.00001f;
    /// Verdict colour and bar fill of "COMPLETE": a leaf green that reads over wood.
    static constexpr Color kGreen = look::kVerdictGreen;
    /// Verdict colour and bar fill of a pass at or below the "COMPLETE" line.
    static constexpr Color kAmber = look::kVerdictAmber;
    /// Verdict colour and bar fill of "TRY AGAIN": a brick red, softer than pure red.
    static constexpr Color kRed = look::kVerdictRed;
    /// Shown percentages above this say "COMPLETE"; passes at or below it say "GOOD".
    static constexpr int kCompleteAbovePercent = 50;

    /// What the panel says of an accuracy.
    struct Verdict {
        /// "COMPLETE", "GOOD" or "TRY AGAIN".
        std::string_view text;
        Color color;
        /// The play flow's judgement.
        bool passed = false;
        /// The character's "Status": 1 cheers, 0 sulks.
        int status = 0;
        /// Stars of the level menu's rule; 0 for a failure.
        int stars = 0;
    };

    /// The verdict for a measured accuracy, from the play flow's pass rule and the shown
    /// percentage.
    static Verdict VerdictFor(float accuracy);
    /// Three star signs, the first `stars` (clamped to 0 … 3) filled.
    static std::string StarSigns(int stars);

    /// Starts the fill towards `accuracy` (1 is a perfect match); its first step runs now.
    /// The panel's object must be active. Throws std::logic_error naming the object and the
    /// field when a reference is missing or the character has no Animator.
    void StartEvaluating(float accuracy);

  protected:
    /// Checks the four references; a missing one stops the panel, naming the field.
    void OnCreate() override;

  private:
    Routine ScheduleAccuracyBarImageFillAmout(float accuracy);
    /// Shows the verdict: text, colour, stars, unlock marker and the character's "Status".
    void Land(const Verdict& verdict);
    /// Throws std::logic_error naming the object and the first missing reference.
    void CheckReferences() const;
    Animator& CharacterAnimator() const;
};

}  // namespace turnery
