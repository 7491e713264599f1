#pragma once
// LevelButton: one level of the level-select menu.
//
// Set up once, when it is created (SetUp): it reads the level's record (LevelData), unlocks
// the level marked by lastLvl, records its scene, fills its children from the record and shows
// them only on an unlocked level:
//   "LevelNum", "LevelName", "Score"  texts: the number, the name, the best score ("87.3%")
//   "Won"                             toggle: on once the level was won
//   "Lock"                            image with an animator: "IsLocked", "Animate", "IsOn"
//   "Stars"                           one child per star, shown up to the stars earned, and an
//                                     animator: "Animate", "IsOn"
// A missing child is reported by its own warning and left alone. The lock and star animations
// are asked for by the record's "animateUnlock" and "animateStars" flags, which the setup
// clears, so each change plays exactly once. The button is interactive only when unlocked; a
// press plays the scene switch from the button and opens its scene 1.5 s later.
//
// lastLvl is process-wide: the level the player has reached last, unlocked for good by its
// button. The game sets it from the player record whenever it builds the menu.

#include <string>

#include "levelmenu/ScoreText.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace turnery {

namespace ui {
class Image;
class Text;
class Toggle;
}  // namespace ui

class LevelButton : public Component {
  public:
    /// Number of the level unlocked last (levels count from 1); 1 at program start.
    static int lastLvl;
    /// Seconds from a press to the scene load, while the scene switch plays.
    static constexpr float kOpenDelay = 1.5f;

    /// Level number; set when the pages are built.
    int levelNum = 0;
    /// Level name; set when the pages are built.
    std::string levelName;
    /// Scene the button opens; set when the pages are built.
    std::string sceneName;
    /// From the record: the level was won.
    bool isWon = false;
    /// From the record: the level cannot be opened.
    bool isLocked = true;
    /// From the record: best score.
    float score = 0.0f;
    /// From the record: stars earned.
    int stars = 0;
    /// Show the level number (on unlocked levels).
    bool showLevelNum = true;
    /// Show the level name (on unlocked levels).
    bool showLevelName = false;
    /// Show the won mark (on unlocked levels).
    bool showWonToggle = false;
    /// Show the stars (on unlocked levels).
    bool showStars = false;
    /// Show the score (on unlocked levels).
    bool showScore = true;
    /// Decimals of the score text.
    int roundScore = ScoreText::kDecimals;
    /// Text before the score.
    std::string scorePrefix;
    /// Text after the score.
    std::string scoreSuffix = "%";

    /// The child "LevelNum"'s text; found by SetUp.
    Ref<ui::Text> levelNumTxt;
    /// The child "LevelName"'s text; found by SetUp.
    Ref<ui::Text> levelNameTxt;
    /// The child "Score"'s text; found by SetUp.
    Ref<ui::Text> scoreTxt;
    /// The child "Won"'s toggle; found by SetUp.
    Ref<ui::Toggle> wonToggle;
    /// The child "Lock"'s image; found by SetUp.
    Ref<ui::Image> lockImg;
    /// The child "Stars"; found by SetUp.
    ObjectRef starsGO;

    /// Reads the record, unlocks the lastLvl level, finds and fills the children, sets their
    /// visibility and the button's interactivity, then SetLock, SetStars and CheckScene.
    void SetUp();
    /// Starts the lock's animator on the record (unlocking once when asked) and clears the
    /// record's "animateUnlock".
    void SetLock();
    /// Shows the stars earned and starts their animator; clears "animateStars" unless the
    /// stars are hidden.
    void SetStars();
    /// Logs an error when sceneName cannot be loaded.
    void CheckScene();
    /// Plays the scene switch from the button and opens the scene 1.5 s later; logs an error
    /// and does nothing when the scene cannot be loaded.
    void OnPress();
    /// Records the level as the one being played and loads sceneName.
    void OpenScene();

    /// The score text: prefix, the score with `decimals` decimals as ScoreText::Number
    /// writes it (halves away from zero, nothing below 0), suffix.
    static std::string FormatScore(float score, int decimals, const std::string& prefix,
                                   const std::string& suffix);
    /// The score text of a level never passed (not won, score 0): an em dash.
    static constexpr const char* kNoScore = "\u2014";

  protected:
    /// SetUp, and binds OnPress to the button on the same object.
    void OnCreate() override;

  private:
    void getPPData();
    void getComponents();
    void ApplyVisibility();
    bool SceneLoadable() const;
    Routine OpenLater();
};

}  // namespace turnery
