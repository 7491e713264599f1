// The play scene's buttons never surprise: quick taps do nothing until a screen has stood for a
// moment, reset and home ask before throwing a cut piece away, reset after a pass replays the
// level just passed, a failed level offers the way home, and "Finish" on an uncut piece asks.
#include <gtest/gtest.h>

#include <string>

#include "PlaySceneFixture.h"
#include "carving/MathExtension.h"
#include "carving/TurningController.h"
#include "game/GameScenes.h"
#include "game/PlayInterface.h"
#include "interface/ConfirmDialog.h"
#include "interface/PlayFlowButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "play/ColorPaintingState.h"
#include "play/DecalPaintingState.h"
#include "play/EvaluatingState.h"
#include "play/TurningState.h"
#include "progress/LevelManager.h"

namespace turnery {
namespace {

class PlayButtonsTest : public PlaySceneFixture {
  protected:
    ui::Button& ButtonNamed(const char* name) const {
        GameObject* object = engine->FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<ui::Button>();
    }
    /// The dialog, shown or hidden (a child of the canvas).
    ConfirmDialog& Dialog() const {
        Transform* dialog = engine->FindObject("Canvas")->transform().Find("ConfirmDialog");
        EXPECT_NE(dialog, nullptr);
        return *dialog->gameObject().GetComponent<ConfirmDialog>();
    }
    std::string Question() const {
        return engine->FindObject("ConfirmDialog/Question")->GetComponent<ui::Text>()->text;
    }

    /// A finger's tap on the centre of `button`: down one frame, up the next.
    void Tap(const ui::Button& button) {
        const ScreenRect rect = button.TouchRect();
        const Vector2 at = rect.min + 0.5f * rect.size;
        Frame({{0, at, TouchPhase::Began}});
        Frame({{0, at, TouchPhase::Ended}});
    }

    /// Cuts a little off the piece, as a first stroke of the chisel does.
    void CutOnce() {
        auto& piece = *Workpiece().GetComponent<TurningController>();
        const Vector2 o = piece.LatheOrigin();
        piece.Clip({MathExtension::ToVector2i(o + Vector2(-5.0f, -40.0f)),
                    MathExtension::ToVector2i(o + Vector2(5.0f, -40.0f)),
                    MathExtension::ToVector2i(o + Vector2(5.0f, -28.0f)),
                    MathExtension::ToVector2i(o + Vector2(-5.0f, -28.0f))});
    }

    void StartCarving() {
        ASSERT_TRUE(FramesUntil(GUIEventID::EnterTurning, 10));
        Frames(30);  // past the screen's first moments
    }
};

TEST_F(PlayButtonsTest, QuickTapsOnNextNeverRunAnUncutPieceThroughToTheEvaluation) {
    StartCarving();
    ui::Button& next = ButtonNamed("NextButton");
    // Four seconds of taps, one every 0.1 s: each phase's button takes no tap in its first
    // 0.3 s, and finishing the uncut piece asks first; the dialog over the screen takes the
    // rest of the taps.
    for (int i = 0; i < 40; ++i) {
        Tap(next);
        Frames(4);
        const PlayState* state = Play().GetState();
        if (dynamic_cast<const EvaluatingState*>(state) != nullptr) ADD_FAILURE() << "tap " << i;
    }
    EXPECT_EQ(dynamic_cast<EvaluatingState*>(Play().GetState()), nullptr);
    EXPECT_NE(dynamic_cast<DecalPaintingState*>(Play().GetState()), nullptr);
    ASSERT_TRUE(Dialog().IsOpen());
    EXPECT_EQ(Question(), PlayFlowButton::kFinishQuestion);
    // The player means it: "Finish" (after the dialog's own first moments) goes on.
    Frames(20);
    Tap(ButtonNamed("ConfirmDialog/Confirm"));
    EXPECT_FALSE(Dialog().IsOpen());
    EXPECT_NE(dynamic_cast<EvaluatingState*>(Play().GetState()), nullptr);
}

TEST_F(PlayButtonsTest, ATapInTheFirstMomentsOfAPhaseDoesNothing) {
    StartCarving();
    ui::Button& next = ButtonNamed("NextButton");
    Tap(next);
    ASSERT_NE(dynamic_cast<ColorPaintingState*>(Play().GetState()), nullptr);
    ASSERT_TRUE(FramesUntil(GUIEventID::EnterColorPainting, 200));
    Tap(next);  // at once: meant for the carving's "Paint"
    EXPECT_NE(dynamic_cast<ColorPaintingState*>(Play().GetState()), nullptr);
    Frames(20);
    Tap(next);
    EXPECT_NE(dynamic_cast<DecalPaintingState*>(Play().GetState()), nullptr);
}

TEST_F(PlayButtonsTest, ResetAsksFirstWhereWorkWouldBeLostAndCancelKeepsIt) {
    struct Case {
        const char* what;
        bool cut;
        int nextPresses;
        bool asks;
    };
    const Case cases[] = {
        {"an uncut piece while carving", false, 0, false},
        {"a cut piece while carving", true, 0, true},
        {"colour painting", false, 1, true},
        {"decal painting of a cut piece", true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartCarving();
        if (c.cut) CutOnce();
        for (int i = 0; i < c.nextPresses; ++i) {
            Play().CreateOrChangeToNextState();
            Frames(100);
        }
        const PlayState* before = Play().GetState();
        ButtonNamed("ResetButton").Press();
        Frame();
        if (!c.asks) {
            EXPECT_FALSE(Dialog().IsOpen());
            EXPECT_FALSE(Play().PieceCut());
            continue;
        }
        ASSERT_TRUE(Dialog().IsOpen());
        EXPECT_EQ(Question(), PlayFlowButton::kRestartQuestion);
        EXPECT_EQ(Play().GetState(), before) << "nothing reloaded while the dialog asks";
        ButtonNamed("ConfirmDialog/Cancel").Press();
        Frames(2);
        EXPECT_FALSE(Dialog().IsOpen());
        EXPECT_EQ(Play().GetState(), before);
        EXPECT_EQ(Play().PieceCut(), c.cut);
        ButtonNamed("ResetButton").Press();
        ButtonNamed("ConfirmDialog/Confirm").Press();
        Frames(2);
        EXPECT_NE(dynamic_cast<TurningState*>(Play().GetState()), nullptr);
        EXPECT_FALSE(Play().PieceCut()) << "a fresh blank";
        EXPECT_FALSE(Dialog().IsOpen());
    }
}

TEST_F(PlayButtonsTest, ResetAfterAPassReplaysTheLevelJustPassedNotTheNextOne) {
    StartCarving();
    CarveAlongThePattern();
    for (int i = 0; i < 3; ++i) {
        Play().CreateOrChangeToNextState();
        Frames(90);
    }
    ASSERT_TRUE(FramesUntil(GUIEventID::CanRestartOrGoNext, 400));
    ASSERT_EQ(LevelManager::Instance().PlayerData()->levelIndex, 2) << "the record moved on";
    ButtonNamed("ResetButton").Press();
    EXPECT_FALSE(Dialog().IsOpen()) << "a judged level has nothing to lose";
    Frames(2);
    ASSERT_NE(dynamic_cast<TurningState*>(Play().GetState()), nullptr);
    EXPECT_EQ(LevelManager::Instance().PlayerData()->levelIndex, 1);
    EXPECT_EQ(PatternShape::Current()->TransformedPoints(),
              PatternShape::Load(LevelManager::PatternPath(1))->TransformedPoints());
    EXPECT_EQ(LevelManager::Instance().ReachedLevel(), 2) << "the replay keeps the progress";
}

TEST_F(PlayButtonsTest, HomeAsksForACutPieceAndAFailedLevelOffersTheWayHome) {
    StartCarving();
    ButtonNamed("HomeButton").Press();  // nothing cut: home at once
    Frames(2);
    EXPECT_EQ(engine->ActiveScene(), GameScenes::kHome);

    engine->LoadScene(GameScenes::kPlay);
    StartCarving();
    CutOnce();
    ButtonNamed("HomeButton").Press();
    Frame();
    ASSERT_TRUE(Dialog().IsOpen());
    EXPECT_EQ(Question(), PlayFlowButton::kHomeQuestion);
    EXPECT_EQ(engine->ActiveScene(), GameScenes::kPlay);
    ButtonNamed("ConfirmDialog/Confirm").Press();
    Frames(2);
    EXPECT_EQ(engine->ActiveScene(), GameScenes::kHome);

    // The uncut blank fails: beside "Try again" the way home.
    engine->LoadScene(GameScenes::kPlay);
    StartCarving();
    for (int i = 0; i < 3; ++i) {
        Play().CreateOrChangeToNextState();
        Frames(90);
    }
    ASSERT_TRUE(FramesUntil(GUIEventID::LetTryAgain, 400));
    GameObject* failedHome = engine->FindObject("FailedHome");
    ASSERT_NE(failedHome, nullptr);
    EXPECT_TRUE(failedHome->IsActive());
    EXPECT_TRUE(engine->FindObject("TryAgain")->IsActive());
    Frames(20);
    Tap(*failedHome->GetComponent<ui::Button>());
    Frames(2);
    EXPECT_EQ(engine->ActiveScene(), GameScenes::kHome);
}

}  // namespace
}  // namespace turnery
