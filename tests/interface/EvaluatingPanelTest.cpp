// The evaluation panel: the bar's fill over time, the percentage as the level menu shows it, the
// verdict that agrees with the play flow's judgement in every band, the stars, the unlock
// marker and the character's "Status".
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "interface/EvaluatingPanel.h"
#include "interface/InterfaceFixture.h"
#include "levelmenu/LevelButton.h"
#include "levelmenu/ScoreText.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferencesStore.h"
#include "play/EvaluatingState.h"
#include "progress/LevelController.h"
#include "progress/LevelData.h"
#include "progress/LevelResult.h"
#include "support/MemoryPreferences.h"

namespace turnery {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr Color kAuthored{0.3f, 0.3f, 0.3f, 1.0f};

/// A panel as authored: grey bar and texts, the character's "Status" at -1.
class EvaluatingPanelTest : public testing::InterfaceTest {
  protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        LevelController::LvlNo = 4;
        LevelButton::lastLvl = 1;
        bar = &UiObject("Bar").AddComponent<ui::Image>();
        bar->fillMethod = ui::FillMethod::Horizontal;
        bar->fillAmount = 0.0f;
        bar->color = kAuthored;
        stars = &UiObject("Stars").AddComponent<ui::Text>();
        stars->text = "authored";
        percent = &UiObject("Percent").AddComponent<ui::Text>();
        percent->text = "authored";
        verdict = &UiObject("Verdict").AddComponent<ui::Text>();
        verdict->text = "authored";
        verdict->color = kAuthored;
        character = &Character(-1);
        panel = &UiObject("Panel").AddConfiguredComponent<EvaluatingPanel>([&](EvaluatingPanel& p) {
            p.accuracyBarImage = bar;
            p.accuracyText = percent;
            p.rewardMoneyText = verdict;
            p.Lumberjack = character;
            p.starsText = stars;
        });
        engine->Step(kDt);
    }
    void TearDown() override {
        LevelController::LvlNo = 0;
        LevelButton::lastLvl = 1;
        InterfaceTest::TearDown();
    }

    int Status() const { return character->GetComponent<Animator>()->GetInteger("Status"); }

    /// Frames of kDt until the fill ends (the bar stops growing), at most `limit`; the number
    /// of frames with a change.
    int FillToTheEnd(int limit = 2000) {
        int frames = 0;
        float last = bar->fillAmount;
        for (int i = 0; i < limit; ++i) {
            engine->Step(kDt);
            if (bar->fillAmount == last) break;
            last = bar->fillAmount;
            ++frames;
        }
        return frames;
    }

    ui::Image* bar = nullptr;
    ui::Text* percent = nullptr;
    ui::Text* verdict = nullptr;
    ui::Text* stars = nullptr;
    GameObject* character = nullptr;
    EvaluatingPanel* panel = nullptr;
};

TEST_F(EvaluatingPanelTest, FillsToTheAccuracyAndEndsOnTheVerdictThePlayFlowJudged) {
    struct Case {
        float accuracy;
        const char* text;
        const char* verdict;
        Color color;
        int status;
        int lastLvl;
        const char* stars;
    };
    // The look's verdict colours, written out so that a change of the constants shows here.
    const Color green{0.20f, 0.75f, 0.35f, 1.0f};
    const Color amber{0.95f, 0.65f, 0.15f, 1.0f};
    const Color red{0.85f, 0.25f, 0.20f, 1.0f};
    const Case cases[] = {
        {0.9f, "Accuracy: 90.0%", "COMPLETE", green, 1, 5, "\u2605\u2605\u2605"},
        {0.75f, "Accuracy: 75.0%", "COMPLETE", green, 1, 5, "\u2605\u2605\u2606"},
        {0.6f, "Accuracy: 60.0%", "COMPLETE", green, 1, 5, "\u2605\u2606\u2606"},
        // Passes at or below the "COMPLETE" line: paid and moved on, so never "TRY AGAIN".
        {0.5f, "Accuracy: 50.0%", "GOOD", amber, 1, 5, "\u2606\u2606\u2606"},
        {0.47f, "Accuracy: 47.0%", "GOOD", amber, 1, 5, "\u2606\u2606\u2606"},
        {0.33f, "Accuracy: 33.0%", "GOOD", amber, 1, 5, "\u2606\u2606\u2606"},
        {0.2001f, "Accuracy: 20.0%", "GOOD", amber, 1, 5, "\u2606\u2606\u2606"},
        // The pass line itself fails, as the play flow judges it.
        {0.2f, "Accuracy: 20.0%", "TRY AGAIN", red, 0, 1, ""},
        {0.15f, "Accuracy: 15.0%", "TRY AGAIN", red, 0, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accuracy);
        LevelButton::lastLvl = 1;
        panel->StartEvaluating(c.accuracy);
        const int frames = FillToTheEnd();
        EXPECT_NEAR(frames * kDt, c.accuracy / EvaluatingPanel::kIncreaseSpeed, 2 * kDt);
        EXPECT_GE(bar->fillAmount, c.accuracy);
        EXPECT_LE(bar->fillAmount, c.accuracy + EvaluatingPanel::kOvershoot * 1.01f);
        EXPECT_EQ(percent->text, c.text);
        EXPECT_EQ(verdict->text, c.verdict);
        EXPECT_EQ(verdict->color, c.color);
        EXPECT_EQ(bar->color, c.color);
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(LevelButton::lastLvl, c.lastLvl);
        EXPECT_EQ(stars->text, c.stars);
        EXPECT_EQ(EvaluatingPanel::VerdictFor(c.accuracy).passed,
                  EvaluatingState::Passes(c.accuracy));
    }
}

// The panel shows the very number the level menu's tile then shows from the stored score, with
// the same rounding and decimals, and the verdict's band and the stars follow from it.
TEST_F(EvaluatingPanelTest, ShowsTheNumberTheLevelTileStoresAndShows) {
    struct Case {
        float accuracy;
        const char* shown;  // on the panel and on the tile
        const char* verdict;
        int stars;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0.6979f, "69.8%", "COMPLETE", 1},  // the panel said 70 % where the tile said 69.8 %
        {0.6985f, "69.8%", "COMPLETE", 1},  // stored 69.849998: below the half
        {0.2f, "20.0%", "TRY AGAIN", 0},    // the pass line fails
        {0.2001f, "20.0%", "GOOD", 0},
        {0.5f, "50.0%", "GOOD", 0},  // not above the "COMPLETE" line
        {0.5006f, "50.1%", "COMPLETE", 1},
        {1.0f, "100.0%", "COMPLETE", 3},
        {-0.3f, "0.0%", "TRY AGAIN", 0},
        {nan, "0.0%", "TRY AGAIN", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accuracy);
        panel->StartEvaluating(c.accuracy);
        FillToTheEnd();
        EXPECT_EQ(percent->text, std::string("Accuracy: ") + c.shown);
        EXPECT_EQ(verdict->text, c.verdict);
        EXPECT_EQ(EvaluatingPanel::VerdictFor(c.accuracy).stars, c.stars);
        // The tile: the score a pass stores, read back as the menu reads it, in the tile's own
        // format (a failure stores nothing; its number is what a tile would show for it).
        MemoryPreferences store;
        float stored = ScoreText::Percent(c.accuracy);
        if (EvaluatingState::Passes(c.accuracy)) {
            PreferencesStore::Shared().Apply(LevelResult::PassWrites(4, c.accuracy));
            stored = LevelData::getScore(4);
            EXPECT_EQ(LevelData::getStarCount(4), c.stars);
        }
        // The level menu authors its tiles with ScoreText's decimals (roundScore 1).
        EXPECT_EQ(LevelButton::FormatScore(stored, ScoreText::kDecimals, "", "%"), c.shown);
    }
}

TEST_F(EvaluatingPanelTest, APassNeverShowsAFailureWhileItCounts) {
    // The verdict lands with the count; until then no verdict is shown, and the bar wears the
    // colour of the verdict it counts towards from the first frame.
    panel->StartEvaluating(0.52f);
    bool landed = false;
    for (int i = 0; i < 200; ++i) {
        EXPECT_NE(verdict->text, "TRY AGAIN");
        EXPECT_EQ(bar->color, EvaluatingPanel::kGreen);
        const bool shown = verdict->text == "COMPLETE";
        EXPECT_FALSE(landed && !shown) << "the verdict went away";
        landed = landed || shown;
        EXPECT_EQ(LevelButton::lastLvl, landed ? 5 : 1);
        EXPECT_EQ(Status(), landed ? 1 : -1);
        engine->Step(kDt);
    }
    EXPECT_TRUE(landed);
    EXPECT_EQ(LevelButton::lastLvl, 5);
    EXPECT_EQ(percent->text, "Accuracy: 52.0%");
}

TEST_F(EvaluatingPanelTest, NoAccuracyOrLessShowsTheFailureAtOnceAndTheCharacterSulks) {
    for (float accuracy : {0.0f, -0.4f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(accuracy);
        character->GetComponent<Animator>()->SetInteger("Status", -1);
        panel->StartEvaluating(accuracy);
        EXPECT_EQ(bar->fillAmount, 0.0f);
        EXPECT_EQ(bar->color, EvaluatingPanel::kRed);
        EXPECT_EQ(percent->text, "Accuracy: 0.0%");
        EXPECT_EQ(verdict->text, "TRY AGAIN");
        EXPECT_EQ(verdict->color, EvaluatingPanel::kRed);
        EXPECT_EQ(Status(), 0);
        EXPECT_EQ(LevelButton::lastLvl, 1);
        engine->Step(kDt);
        EXPECT_EQ(verdict->text, "TRY AGAIN");
    }
}

TEST_F(EvaluatingPanelTest, ALongFrameEndsTheFillInOneStepJustPastTheAccuracy) {
    engine->Step(5.0f);  // the first step runs inside the call, with this frame's time
    panel->StartEvaluating(0.75f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.75f + EvaluatingPanel::kOvershoot);
    EXPECT_EQ(percent->text, "Accuracy: 75.0%");
    EXPECT_EQ(FillToTheEnd(), 0);
}

TEST_F(EvaluatingPanelTest, AnAccuracyAboveOneCountsPastAHundred) {
    panel->StartEvaluating(1.2f);
    FillToTheEnd();
    EXPECT_EQ(percent->text, "Accuracy: 120.0%");
    EXPECT_EQ(verdict->text, "COMPLETE");
}

TEST_F(EvaluatingPanelTest, HidingThePanelStopsTheFillWhereItIs) {
    panel->StartEvaluating(0.75f);
    for (int i = 0; i < 60; ++i) engine->Step(kDt);
    panel->gameObject().SetActive(false);
    const float stopped = bar->fillAmount;
    const std::string text = percent->text;
    EXPECT_GT(stopped, 0.2f);
    EXPECT_LT(stopped, 0.5f);
    panel->gameObject().SetActive(true);
    for (int i = 0; i < 60; ++i) engine->Step(kDt);
    EXPECT_EQ(bar->fillAmount, stopped);
    EXPECT_EQ(percent->text, text);
}

TEST_F(EvaluatingPanelTest, EachStartCountsFromZeroAgain) {
    panel->StartEvaluating(0.75f);
    FillToTheEnd();
    panel->StartEvaluating(0.15f);
    engine->Step(kDt);
    EXPECT_NEAR(bar->fillAmount, 2 * kDt * EvaluatingPanel::kIncreaseSpeed, 1e-4f);
    FillToTheEnd();
    EXPECT_EQ(percent->text, "Accuracy: 15.0%");
    EXPECT_EQ(verdict->text, "TRY AGAIN");
    EXPECT_EQ(LevelButton::lastLvl, 5) << "a later failure does not take the unlock back";
}

TEST_F(EvaluatingPanelTest, AMissingReferenceStopsThePanelNamingTheField) {
    LogCapture log;
    EvaluatingPanel& bad =
        UiObject("BadPanel").AddConfiguredComponent<EvaluatingPanel>([&](EvaluatingPanel& p) {
            p.accuracyBarImage = bar;
            p.accuracyText = percent;
            p.Lumberjack = character;
        });
    EXPECT_TRUE(bad.HasFailed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "rewardMoneyText"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BadPanel"));

    EvaluatingPanel& mute =
        UiObject("MutePanel").AddConfiguredComponent<EvaluatingPanel>([&](EvaluatingPanel& p) {
            p.accuracyBarImage = bar;
            p.accuracyText = percent;
            p.rewardMoneyText = verdict;
            p.Lumberjack = &engine->CreateObject("Statue");
        });
    EXPECT_TRUE(mute.HasFailed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Lumberjack carries no Animator"));
}

}  // namespace
}  // namespace turnery
