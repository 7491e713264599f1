#pragma once
// PlayerBot: plays levels of the game as a person would, by touching the screen and nothing
// else.
//
//   PlayerBot bot({.levels = 3}, listener);
//   loop.touchSource = [&](std::size_t) { return bot.NextTouches(engine); };
//
// Each frame, before the frame runs, the bot looks at the screen and says what its one finger
// does in that frame. What it reads:
//   - the interface's shown widgets, found by object name, with their on-screen rectangles and
//     the texts they show: the tool rows ("ChiselButtons/<i>", "ColorButtons/<i>",
//     "DecalButtons/<i>"), the next button and its label ("NextButton", "NextButton/Label"),
//     the "TryAgain" button, the evaluation panel's accuracy and verdict texts
//     ("EvaluatingPanel/Accuracy", "EvaluatingPanel/Verdict") and,
//     on the home screen, "StartButton" and "PlayButton";
//   - the level's target pattern, which the game shows over the carved silhouette, and the
//     main camera, to know where a point of the lathe appears on the screen;
//   - the chisel table with each chisel's outline and drag limits: what the chisel buttons
//     show and how each chisel follows the finger;
//   - what a player learns by looking at the scene: where a new chisel waits
//     (ChiselTemplates::SpawnPosition), where the blank lies (LatheScene: at the origin, its
//     length and radius), that the chisel follows the finger's movement in the lathe's plane
//     by at most the drag limit a frame, and where the piece stands while it is painted.
// It never moves or calls a game object: every action is a touch, fed to the game through
// the frame loop as a replay's touches are.
//
// A level: tap the chisel whose planned cut (CarvePlan) scores best, put the finger down on
// the chisel and drag it along the plan (one planned position a frame, the finger moving as
// the chisel should, so where the finger starts does not matter), lift, tap next; tap a
// colour and paint strokes along the piece, tap next; tap a decal and stamp it on the piece
// a few times, tap next; wait for the judgement (the next button's label turns to "Next
// level", or "Try again" shows) and for the panel's count-up to end, read the verdict, then
// tap next or "Try again".
// On the home screen it taps "StartButton" when shown, then "PlayButton" once the menu stands
// still. It gives up on a
// level when the screen shows nothing it can act on for kPatienceFrames frames.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/FingerScript.h"
#include "platform/core/EventSystem.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"

namespace turnery {

class Engine;
class ScreenView;

class PlayerBot {
  public:
    struct Settings {
        /// Levels to play (each judgement counts one); the bot is done after them.
        int levels = 1;
    };

    /// The judgement of one level as the screen showed it.
    struct Verdict {
        /// True when the game offered the next level, false when it offered "Try again".
        bool passed = false;
        /// The panel's verdict text ("COMPLETE", "TRY AGAIN").
        std::string shown;
        /// Display name of the chisel used.
        std::string chisel;
        /// The plan's own estimate of the accuracy.
        float predictedAccuracy = 0.0f;
    };

    /// What the bot tells its caller; any may be empty.
    struct Listener {
        /// A level's carving begins (the chisel row is shown).
        std::function<void()> levelStarted;
        /// A level was judged; called in the frame the bot reads the verdict.
        std::function<void(const Verdict&)> judged;
        /// The frame about to run shows a moment worth a screenshot: "carving", "painting",
        /// "decals", "evaluation" (of the first level played) and "home" (the first visit
        /// of the home screen); each once.
        std::function<void(const std::string&)> shot;
    };

    /// Frames of a screen with nothing to act on before the bot gives up.
    static constexpr int kPatienceFrames = 60 * 60;
    /// Where the piece stands while it is painted: forward and down from the lathe, as the
    /// piece moves when carving ends.
    static constexpr Vector3 kPaintingPlace{0.0f, -12.0f, -18.0f};

    /// A bot that plays as `settings` ask and tells `listener` what it sees.
    PlayerBot(Settings settings, Listener listener);

    /// Looks at the screen and returns the finger's touches for the next frame.
    std::vector<Touch> NextTouches(const Engine& engine);
    /// True once the set number of levels has been judged and the last one left (its next
    /// or try-again button tapped).
    bool Done() const { return judged_ >= settings_.levels && finger_.Empty(); }
    /// Why the bot gave up; none while it plays.
    const std::optional<std::string>& Problem() const { return problem_; }
    /// Levels judged so far.
    int LevelsJudged() const { return judged_; }

  private:
    enum class Phase { Carve, Paint, Decal, Judge };

    /// Queues the next actions from what the screen shows; false when it shows nothing to do.
    bool Plan(const ScreenView& view);
    void PlanCarving(const ScreenView& view);
    void PlanPainting(const ScreenView& view);
    void PlanDecals(const ScreenView& view);
    /// Taps a shown widget; false when it is not shown.
    bool TapWidget(const ScreenView& view, const std::string& name);
    /// Queues a screenshot request once per name.
    void Shot(const std::string& name);

    Settings settings_;
    Listener listener_;
    FingerScript finger_;
    Phase phase_ = Phase::Carve;
    int judged_ = 0;
    int idleFrames_ = 0;
    std::vector<std::string> shotsTaken_;
    std::optional<std::string> problem_;
    std::string lastAccuracyText_;
    std::optional<ScreenRect> lastPlayRect_;
    int steadyFrames_ = 0;
    std::string chiselName_;
    float predictedAccuracy_ = 0.0f;
};

}  // namespace turnery
