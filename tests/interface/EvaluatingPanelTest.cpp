// The evaluation panel: the bar's fill over time, the percentage rounded half to even, the
// verdict that follows the shown percentage, the unlock marker and the character's "Status".
#include "interface/EvaluatingPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "interface/InterfaceFixture.h"
#include "levelmenu/LevelButton.h"
#include "platform/core/Log.h"
#include "progress/LevelController.h"

namespace turnery {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr Color kAuthored{0.3f, 0.3f, 0.3f, 1.0f};

TEST(ShownPercentageTest, RoundsToTheNearestWithHalvesToEven) {
    struct Case {
        float accuracy;
        int percent;
    };
    const Case cases[] = {
        {0.0f, 0},   {0.125f, 12},   {0.375f, 38},    {0.625f, 62},     {0.875f, 88},
        {0.5f, 50},  {0.50001f, 50}, {0.514f, 51},    {0.75001f, 75},   {1.0f, 100},
        {1.2f, 120}, {-0.125f, -12}, {3e9f, INT_MAX}, {-3e9f, INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EvaluatingPanel::ShownPercentage(c.accuracy), c.percent) << c.accuracy;
    }
}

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
    GameObject* character = nullptr;
    EvaluatingPanel* panel = nullptr;
};

TEST_F(EvaluatingPanelTest, FillsToTheAccuracyAndEndsOnTheVerdictOfTheShownPercentage) {
    struct Case {
        float accuracy;
        const char* text;
        const char* verdict;
        Color color;
        int status;
        int lastLvl;
    };
    // The look's verdict colours, written out so that a change of the constants shows here.
    const Color green{0.20f, 0.75f, 0.35f, 1.0f};
    const Color red{0.85f, 0.25f, 0.20f, 1.0f};
    const Case cases[] = {
        {0.75f, "Accuracy: 75%", "COMPLETE", green, 1, 5},
        {0.5f, "Accuracy: 50%", "TRY AGAIN", red, 0, 1},
        {0.3f, "Accuracy: 30%", "TRY AGAIN", red, 0, 1},  // passed, still red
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
    }
}

TEST_F(EvaluatingPanelTest, TheVerdictTurnsGreenInTheFirstFrameThatShowsFiftyOne) {
    panel->StartEvaluating(0.52f);
    bool turned = false;
    for (int i = 0; i < 200; ++i) {
        engine->Step(kDt);
        const int shown = std::stoi(percent->text.substr(std::string("Accuracy: ").size()));
        const bool green = verdict->text == "COMPLETE";
        EXPECT_EQ(green, shown > 50) << "showing " << shown;
        EXPECT_EQ(Status(), green ? 1 : 0);
        EXPECT_EQ(LevelButton::lastLvl, green ? 5 : 1);
        EXPECT_FALSE(turned && !green) << "the verdict went back";
        turned = turned || green;
    }
    EXPECT_TRUE(turned);
    EXPECT_EQ(percent->text, "Accuracy: 52%");
}

TEST_F(EvaluatingPanelTest, NoAccuracyDrawsNothing) {
    for (float accuracy : {0.0f, -0.4f, std::numeric_limits<float>::quiet_NaN()}) {
        panel->StartEvaluating(accuracy);
        engine->Step(kDt);
        EXPECT_EQ(bar->fillAmount, 0.0f) << accuracy;
        EXPECT_EQ(bar->color, kAuthored) << accuracy;
        EXPECT_EQ(percent->text, "authored") << accuracy;
        EXPECT_EQ(verdict->text, "authored") << accuracy;
        EXPECT_EQ(Status(), -1) << accuracy;
    }
}

TEST_F(EvaluatingPanelTest, ALongFrameEndsTheFillInOneStepJustPastTheAccuracy) {
    engine->Step(5.0f);  // the first step runs inside the call, with this frame's time
    panel->StartEvaluating(0.75f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.75f + EvaluatingPanel::kOvershoot);
    EXPECT_EQ(percent->text, "Accuracy: 75%");
    EXPECT_EQ(FillToTheEnd(), 0);
}

TEST_F(EvaluatingPanelTest, AnAccuracyAboveOneCountsPastAHundred) {
    panel->StartEvaluating(1.2f);
    FillToTheEnd();
    EXPECT_EQ(percent->text, "Accuracy: 120%");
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
    panel->StartEvaluating(0.4f);
    engine->Step(kDt);
    EXPECT_NEAR(bar->fillAmount, 2 * kDt * EvaluatingPanel::kIncreaseSpeed, 1e-4f);
    FillToTheEnd();
    EXPECT_EQ(percent->text, "Accuracy: 40%");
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
