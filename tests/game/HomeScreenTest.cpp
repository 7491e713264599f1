// The home screen and the way through the scenes, by touch, as a player goes: home, Start,
// Play, a level carved along its target and passed, back home on the next level with the
// money, and Play again; the start button only on the first visit after the program starts;
// and after the last level, level 1 again with the money kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "events/GUIEventID.h"
#include "game/GameScenes.h"
#include "geometry/PatternShape.h"
#include "home/HomeScene.h"
#include "interface/MoneyText.h"
#include "platform/render/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/EvaluatingState.h"
#include "play/PlaySystem.h"
#include "play/TurningState.h"
#include "progress/LevelController.h"
#include "progress/LevelManager.h"
#include "progress/MainMenuLevels.h"
#include "progress/PlayerData.h"

namespace turnery {
namespace {

using testing::EventLog;

class HomeScreenTest : public testing::PlaySceneTest {
  protected:
    void SetUp() override {
        MainMenuLevels::x = 0;  // as at program start
        LevelController::LvlNo = 0;
        testing::PlaySceneTest::SetUp();
    }
    void TearDown() override {
        testing::PlaySceneTest::TearDown();
        MainMenuLevels::x = 0;
        LevelController::LvlNo = 0;
    }
    int FirstScene() const override { return GameScenes::kHome; }

    /// A finger down and up on the middle of the button's touch rectangle.
    void Tap(const ui::Button& button) {
        const ScreenRect r = button.TouchRect();
        ASSERT_GT(r.size.x, 0.0f);
        const Vector2 centre = r.min + 0.5f * r.size;
        Frame({Touch{0, centre, TouchPhase::Began}});
        Frame({Touch{0, centre, TouchPhase::Ended}});
    }

    /// Which of the home screen's piece pictures are shown, in level order.
    std::vector<bool> PiecesShown() const {
        std::vector<bool> shown;
        for (GameObject* piece : home->pieces) shown.push_back(piece->ActiveSelf());
        return shown;
    }
    static std::vector<bool> OnlyPiece(int level) {
        std::vector<bool> shown(10, false);
        shown[static_cast<std::size_t>(level - 1)] = true;
        return shown;
    }

    /// Carves the current level along its target and moves on until the verdict is a pass;
    /// returns the accuracy.
    float PassTheLevel() {
        CarveAlongThePattern();
        for (int i = 0; i < 3; ++i) {
            Play().CreateOrChangeToNextState();
            Frames(90);
        }
        EXPECT_TRUE(FramesUntil(GUIEventID::CanRestartOrGoNext, 400));
        const EventLog::Entry* measured = events->Find(GUIEventID::StartEvaluating);
        return measured != nullptr && measured->accuracy ? *measured->accuracy : 0.0f;
    }

    /// Leaves an evaluated level with the next button's action; a few frames later the home
    /// screen stands.
    void BackHome() {
        Play().CreateOrChangeToNextState();
        Frames(3);
    }

    /// Writes the record file and starts the game again, so it opens on that record.
    void RestartWithRecord(int level, int money) {
        Stop();
        std::ofstream(RecordPath())
            << "{\"levelIndex\":" << level << ",\"moneyScore\":" << money << "}";
        Start();
    }
    static PlayerData RecordOnDisk() {
        PlayerData::SetFilePath(RecordPath());
        PlayerData record;
        record.Load();
        return record;
    }
};

TEST_F(HomeScreenTest, FromHomeThroughALevelBackHomeAndOnToTheNextLevel) {
    Frame();
    ASSERT_EQ(engine->ActiveScene(), GameScenes::kHome);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->startButton->Name(), HomeScene::kStartButtonName);
    EXPECT_EQ(home->play->gameObject().Name(), HomeScene::kPlayButtonName);
    EXPECT_TRUE(home->startButton->ActiveSelf());
    EXPECT_FALSE(home->menu->ActiveSelf());
    EXPECT_EQ(PiecesShown(), OnlyPiece(1));

    Tap(*home->start);
    EXPECT_TRUE(home->menu->ActiveSelf());
    EXPECT_FALSE(home->startButton->ActiveSelf());
    EXPECT_EQ(home->level->text, "Level 1");
    EXPECT_EQ(home->money->text, MoneyText::Format(0));
    Frames(20);  // the menu slides in
    Tap(*home->play);
    Frame();
    ASSERT_EQ(engine->ActiveScene(), GameScenes::kPlay);
    ASSERT_NE(dynamic_cast<TurningState*>(Play().GetState()), nullptr);
    EXPECT_EQ(LevelManager::Instance().PlayerData()->levelIndex, 1);

    const float accuracy = PassTheLevel();
    ASSERT_GT(accuracy, 0.6f);
    const int reward = EvaluatingState::Reward(accuracy);
    BackHome();
    ASSERT_EQ(engine->ActiveScene(), GameScenes::kHome);
    ASSERT_TRUE(home);
    // The second visit: the menu at once, with the next level and the money.
    EXPECT_TRUE(home->menu->ActiveSelf());
    EXPECT_FALSE(home->startButton->ActiveSelf());
    EXPECT_EQ(home->level->text, "Level 2");
    EXPECT_EQ(home->money->text, MoneyText::Format(reward));
    EXPECT_EQ(PiecesShown(), OnlyPiece(2));

    Frames(20);
    Tap(*home->play);
    Frame();
    ASSERT_EQ(engine->ActiveScene(), GameScenes::kPlay);
    EXPECT_EQ(LevelManager::Instance().PlayerData()->levelIndex, 2);
    EXPECT_EQ(LevelManager::Instance().PlayerData()->moneyScore, reward);
    ASSERT_NE(PatternShape::Current(), nullptr);
    EXPECT_EQ(PatternShape::Current()->TransformedPoints(),
              PatternShape::Load(LevelManager::PatternPath(2))->TransformedPoints());
}

TEST_F(HomeScreenTest, TheButtonsAreDrawnWhereTheyTakeTouchesAndThePieceInTheCard) {
    Frame();
    ASSERT_TRUE(home);
    const Image screen = backend->ReadPixels();
    const auto at = [&](const ScreenRect& r, float fx, float fy) {
        return screen.Pixel(static_cast<int>(r.min.x + fx * r.size.x),
                            static_cast<int>(r.min.y + fy * r.size.y));
    };
    // The start button's face, left of its label: amber, far from the dark wall around it.
    const ScreenRect start = home->start->TouchRect();
    const auto face = at(start, 0.15f, 0.5f);
    EXPECT_GT(face[0], 180);
    EXPECT_GT(face[0], face[1] + 40);
    EXPECT_GT(face[1], face[2] + 40);
    const auto wall = at(start, 0.5f, -0.5f);
    EXPECT_LT(std::max({wall[0], wall[1], wall[2]}), 110);
    // The next piece in its card: wood, brighter than the card's shade behind it.
    const auto* piece = home->pieces[0]->GetComponent<ui::RectTransform>();
    const auto wood = at(piece->Rect(), 0.3f, 0.5f);
    const auto card = at(piece->Rect(), 0.02f, 0.5f);
    EXPECT_GT(wood[0], card[0] + 60);
}

TEST_F(HomeScreenTest, OnlyTheFirstVisitAfterTheProgramStartsShowsTheStartButton) {
    RestartWithRecord(4, 900);
    // Each visit: the home screen loaded again as an evaluated level does; then a restart.
    struct Visit {
        const char* what;
        bool restart;
        bool startShown;
    };
    const Visit visits[] = {{"first visit", false, true},
                            {"second visit", false, false},
                            {"third visit", false, false},
                            {"first visit after a restart", true, true}};
    bool first = true;
    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.what);
        if (visit.restart) {
            Stop();
            MainMenuLevels::x = 0;
            Start();
        } else if (!first) {
            engine->LoadScene(GameScenes::kHome);
        }
        first = false;
        Frame();
        ASSERT_TRUE(home);
        EXPECT_EQ(home->startButton->ActiveSelf(), visit.startShown);
        EXPECT_EQ(home->menu->ActiveSelf(), !visit.startShown);
        EXPECT_EQ(home->level->text, "Level 4");
        EXPECT_EQ(home->money->text, MoneyText::Format(900));
        EXPECT_EQ(PiecesShown(), OnlyPiece(4));
        // The level-select button stands in the place kept for it.
        EXPECT_EQ(home->levelsSlot->Name(), HomeScene::kLevelsSlotName);
        EXPECT_EQ(home->levelsSlot->GetComponent<ui::Button>(), home->levelsButton);
    }
}

TEST_F(HomeScreenTest, AfterTheLastLevelTheGameGoesOnAtLevelOneWithTheMoneyKept) {
    constexpr int kMoney = 4321;
    RestartWithRecord(10, kMoney);
    Frame();
    ASSERT_TRUE(home);
    Tap(*home->start);
    Frames(20);
    Tap(*home->play);
    Frame();
    ASSERT_EQ(engine->ActiveScene(), GameScenes::kPlay);
    ASSERT_EQ(LevelManager::Instance().PlayerData()->levelIndex, 10);

    const float accuracy = PassTheLevel();
    ASSERT_GT(accuracy, 0.2f) << "level 10 carved along its target must pass";
    const int total = kMoney + EvaluatingState::Reward(accuracy);
    // On disk the pass stands as the evaluation wrote it: the level after the last.
    EXPECT_EQ(RecordOnDisk().levelIndex, 11);
    EXPECT_EQ(RecordOnDisk().moneyScore, total);

    BackHome();
    ASSERT_EQ(engine->ActiveScene(), GameScenes::kHome);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->level->text, "Level 1");
    EXPECT_EQ(home->money->text, MoneyText::Format(total));
    EXPECT_EQ(PiecesShown(), OnlyPiece(1));
    EXPECT_EQ(RecordOnDisk().levelIndex, 11);  // showing it changes nothing on disk

    Frames(20);
    Tap(*home->play);
    Frame();
    ASSERT_EQ(engine->ActiveScene(), GameScenes::kPlay);
    EXPECT_EQ(LevelManager::Instance().PlayerData()->levelIndex, 1);
    EXPECT_EQ(LevelManager::Instance().PlayerData()->moneyScore, total);
    ASSERT_NE(PatternShape::Current(), nullptr);
    EXPECT_EQ(PatternShape::Current()->TransformedPoints(),
              PatternShape::Load(LevelManager::PatternPath(1))->TransformedPoints());
}

}  // namespace
}  // namespace turnery
