// The home screen and the way through the scenes, by touch, as a player goes: home, Start,
// Play, a level carved along its target and passed, back home on the next level with the
// money, and Play again; the start button only on the first visit after the program starts;
// and after the tenth level the generated pieces, each with its name on the card.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "events/GUIEventID.h"
#include "game/GameScenes.h"
#include "geometry/PatternShape.h"
#include "home/HomePictures.h"
#include "home/HomeScene.h"
#include "home/SlideIn.h"
#include "interface/MoneyText.h"
#include "interface/SaveNotice.h"
#include "levelmenu/ScoreText.h"
#include "levels/PatternGenerator.h"
#include "levels/PieceOfTheDay.h"
#include "platform/render/Image.h"
#include "platform/storage/SqlitePreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextureRegistry.h"
#include "play/EvaluatingState.h"
#include "play/PlaySystem.h"
#include "play/TurningState.h"
#include "progress/DailyPiece.h"
#include "progress/LevelController.h"
#include "progress/LevelData.h"
#include "progress/LevelManager.h"
#include "progress/MainMenuLevels.h"
#include "progress/PlayerData.h"
#include "progress/ProgressCommit.h"
#include "support/ScratchFolder.h"

namespace turnery {
namespace {

using testing::EventLog;

/// While it lives, no write of this process reaches a regular file, as on a full disk: the
/// file-size limit is 0, so every write fails (EFBIG) instead of ending the process.
class DiskTakesNoWrites {
  public:
    DiskTakesNoWrites() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~DiskTakesNoWrites() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previous_);
    }
    DiskTakesNoWrites(const DiskTakesNoWrites&) = delete;
    DiskTakesNoWrites& operator=(const DiskTakesNoWrites&) = delete;

  private:
    rlimit saved_{};
    sighandler_t previous_ = SIG_DFL;
};

class HomeScreenTest : public testing::HomeSceneTest {
  protected:
    /// The level whose piece the card shows with its picture; 0 when none is shown.
    int PieceShown() const {
        const GameObject* piece = home->piece;
        if (piece == nullptr || !piece->ActiveSelf()) return 0;
        const auto* image = piece->GetComponent<ui::Image>();
        if (image == nullptr ||
            !ui::TextureRegistry::Of(*engine).Contains(HomePictures::PieceId(home->pieceLevel))) {
            return 0;
        }
        return home->pieceLevel;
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

TEST_F(HomeScreenTest, ADoubleTapOnStartDoesNotFallThroughOntoPlay) {
    Frames(30);  // the home screen has stood a moment
    ASSERT_TRUE(home);
    // Play lies where Start was: the second tap of a quick double tap lands on it in its
    // first moments on screen and does nothing.
    const ScreenRect start = home->start->TouchRect();
    Tap(*home->start);
    ASSERT_TRUE(home->menu->ActiveSelf());
    ASSERT_TRUE(home->play->TouchRect().Contains(start.min + 0.5f * start.size));
    Tap(*home->play);
    Frames(2);
    // Asserted: on a failure the scene changed and the home screen's buttons are gone.
    ASSERT_EQ(engine->ActiveScene(), GameScenes::kHome);
    // A deliberate tap a moment later plays.
    Frames(20);
    Tap(*home->play);
    Frames(2);
    EXPECT_EQ(engine->ActiveScene(), GameScenes::kPlay);
}

// A finger that lands on a button of the sliding menu lifts off somewhere else: every button
// that changes the screen takes no press, and says so, until the menu stands still; then it
// opens its screen. The menu slides in after Start on the first visit, and at once on later
// ones (back from a level).
TEST_F(HomeScreenTest, EveryMenuButtonIgnoresPressesWhileTheMenuSlidesInThenOpensItsScreen) {
    struct Case {
        const char* name;
        ui::Button* HomeScene::Parts::*button;
        int scene;
    };
    const Case cases[] = {{"Play", &HomeScene::Parts::play, GameScenes::kPlay},
                          {"Levels", &HomeScene::Parts::levelsButton, GameScenes::kLevelMenu},
                          {"Shop", &HomeScene::Parts::shopButton, GameScenes::kShop},
                          {"Showroom", &HomeScene::Parts::showroomButton, GameScenes::kShowroom},
                          {"Today", &HomeScene::Parts::daily, GameScenes::kPlay}};
    for (const bool firstVisit : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (firstVisit ? " after Start" : " on a later visit"));
            MainMenuLevels::x = firstVisit ? 0 : 1;
            engine->LoadScene(GameScenes::kHome);
            Frame();
            ASSERT_TRUE(home);
            if (firstVisit) {
                Frames(30);
                Tap(*home->start);
            }
            ASSERT_TRUE(home->menu->ActiveSelf());
            const SlideIn& slide = *home->menu->GetComponent<SlideIn>();
            ASSERT_TRUE(slide.Moving());
            ui::Button& button = *((*home).*c.button);
            // A tap in the slide's first moments does nothing.
            Tap(button);
            Frames(2);
            ASSERT_EQ(engine->ActiveScene(), GameScenes::kHome);
            int slideFrames = 0;
            for (; slide.Moving() && slideFrames < 120; ++slideFrames) {
                for (const Case& other : cases) {
                    EXPECT_TRUE(((*home).*other.button)->PressesGuarded())
                        << other.name << " usable while the menu moves, frame " << slideFrames;
                }
                Frame();
            }
            ASSERT_FALSE(slide.Moving());
            // Usable a moment after the menu stands still; then a tap opens the screen.
            int guardFrames = 0;
            for (; button.PressesGuarded() && guardFrames < 30; ++guardFrames) Frame();
            EXPECT_LT(guardFrames, 10);
            Tap(button);
            for (int i = 0; i < 200 && engine->ActiveScene() == GameScenes::kHome; ++i) Frame();
            EXPECT_EQ(engine->ActiveScene(), c.scene);
        }
    }
}

TEST_F(HomeScreenTest, FromHomeThroughALevelBackHomeAndOnToTheNextLevel) {
    Frame();
    ASSERT_EQ(engine->ActiveScene(), GameScenes::kHome);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->startButton->Name(), HomeScene::kStartButtonName);
    EXPECT_EQ(home->play->gameObject().Name(), HomeScene::kPlayButtonName);
    EXPECT_TRUE(home->startButton->ActiveSelf());
    EXPECT_FALSE(home->menu->ActiveSelf());
    EXPECT_EQ(PieceShown(), 1);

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
    EXPECT_EQ(PieceShown(), 2);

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
    const auto* piece = home->piece->GetComponent<ui::RectTransform>();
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
        EXPECT_EQ(PieceShown(), 4);
        // The level-select button stands in the place kept for it.
        EXPECT_EQ(home->levelsSlot->Name(), HomeScene::kLevelsSlotName);
        EXPECT_EQ(home->levelsSlot->GetComponent<ui::Button>(), home->levelsButton);
    }
}

TEST_F(HomeScreenTest, AfterTheTenthLevelTheGameGoesOnToGeneratedPiecesWithTheirNames) {
    constexpr int kMoney = 4321;
    RestartWithRecord(10, kMoney);
    Frame();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->pieceName->text, "") << "an authored level's piece has no name";
    Tap(*home->start);
    Frames(20);
    Tap(*home->play);
    Frame();
    ASSERT_EQ(engine->ActiveScene(), GameScenes::kPlay);
    ASSERT_EQ(LevelManager::Instance().PlayerData()->levelIndex, 10);

    const float accuracy = PassTheLevel();
    ASSERT_GT(accuracy, 0.2f) << "level 10 carved along its target must pass";
    const int total = kMoney + EvaluatingState::Reward(accuracy);
    EXPECT_EQ(RecordOnDisk().levelIndex, 11);
    EXPECT_EQ(RecordOnDisk().moneyScore, total);

    BackHome();
    ASSERT_EQ(engine->ActiveScene(), GameScenes::kHome);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->level->text, "Level 11");
    EXPECT_EQ(home->money->text, MoneyText::Format(total));
    EXPECT_EQ(PieceShown(), 11);
    const GeneratedPattern eleventh = PatternGenerator::ForLevel(11);
    EXPECT_EQ(home->pieceName->text, eleventh.name);
    EXPECT_THAT(home->pieceName->text, ::testing::EndsWith(" No. 11"));

    Frames(20);
    Tap(*home->play);
    Frame();
    ASSERT_EQ(engine->ActiveScene(), GameScenes::kPlay);
    EXPECT_EQ(LevelManager::Instance().PlayerData()->levelIndex, 11);
    ASSERT_NE(PatternShape::Current(), nullptr);
    EXPECT_EQ(PatternShape::Current()->TransformedPoints(), eleventh.points);
}

TEST_F(HomeScreenTest, OnlyTheShownPieceIsDrawn) {
    RestartWithRecord(4, 0);
    Frame();
    ASSERT_TRUE(home);
    const ui::TextureRegistry& pictures = ui::TextureRegistry::Of(*engine);
    for (int level : {1, 2, 3, 5, 10, 11, 500}) {
        EXPECT_FALSE(pictures.Contains(HomePictures::PieceId(level))) << level;
    }
    EXPECT_TRUE(pictures.Contains(HomePictures::PieceId(4)));
}

TEST_F(HomeScreenTest, ARecordPastTheLastLevelStaysOnTheLastLevel) {
    RestartWithRecord(PatternGenerator::kLevelCount + 1, 5);
    Frame();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->level->text, "Level " + std::to_string(PatternGenerator::kLevelCount));
    EXPECT_EQ(PieceShown(), PatternGenerator::kLevelCount);
}

TEST_F(HomeScreenTest, ThePieceOfTheDayPaysLikeALevelKeepsItsBestAndLeavesTheRecord) {
    RestartWithRecord(14, 100);
    Frame();
    ASSERT_TRUE(home);
    Tap(*home->start);
    Frames(20);
    const DailyPiece::Date today = DailyPiece::Today();
    const GeneratedPattern piece = PieceOfTheDay::Pattern(today, 14);
    const auto* label = home->daily->gameObject().GetComponentInChildren<ui::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Today: " + std::string(PatternGenerator::FamilyName(piece.family)));
    Tap(*home->daily);
    Frame();
    ASSERT_EQ(engine->ActiveScene(), GameScenes::kPlay);
    ASSERT_NE(PatternShape::Current(), nullptr);
    EXPECT_EQ(PatternShape::Current()->TransformedPoints(), piece.points);
    EXPECT_EQ(LevelManager::Instance().PlayerData()->levelIndex, 14);

    const float accuracy = PassTheLevel();
    ASSERT_GT(accuracy, 0.6f);
    EXPECT_EQ(RecordOnDisk().levelIndex, 14) << "the day's piece moved the record";
    EXPECT_EQ(RecordOnDisk().moneyScore, 100 + EvaluatingState::Reward(accuracy));
    EXPECT_FLOAT_EQ(DailyPiece::BestScore(today), accuracy);

    // Home again: the day's best on its button, and Play plays the record's level.
    BackHome();
    ASSERT_TRUE(home);
    EXPECT_FALSE(DailyPiece::Chosen());
    const auto* again = home->daily->gameObject().GetComponentInChildren<ui::Text>();
    // As the evaluation panel showed it, to a tenth.
    EXPECT_THAT(again->text, ::testing::EndsWith("  " + ScoreText::ForAccuracy(accuracy)));
    Frames(20);
    Tap(*home->play);
    Frame();
    ASSERT_EQ(engine->ActiveScene(), GameScenes::kPlay);
    EXPECT_EQ(PatternShape::Current()->TransformedPoints(), PatternGenerator::ForLevel(14).points);
}

TEST_F(HomeScreenTest, ADiskThatTakesNoWritesPlaysALevelShowsTheNoticeAndLosesNothing) {
    RestartWithRecord(3, 700);
    Frame();
    ASSERT_TRUE(home);
    const SaveNotice* notice = engine->FindObjectOfType<SaveNotice>();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->Shown()) << "nothing is unsaved yet";
    const std::filesystem::path store = PersistentData::Folder() / "prefs.sqlite";
    const std::string recordBefore = ScratchFolder::Read(RecordPath());
    const auto storeBefore = SqlitePreferences::ReadValues(store);
    int reward = 0;
    {
        DiskTakesNoWrites full;
        Tap(*home->start);
        Frames(20);
        Tap(*home->play);
        Frame();
        ASSERT_EQ(engine->ActiveScene(), GameScenes::kPlay);
        const float accuracy = PassTheLevel();
        ASSERT_GT(accuracy, 0.6f);
        reward = EvaluatingState::Reward(accuracy);
        Frame();
        notice = engine->FindObjectOfType<SaveNotice>();
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->Shown()) << "the play scene says the pass is not saved";

        // Home again: the game plays on from the pass it could not save.
        BackHome();
        ASSERT_TRUE(home);
        EXPECT_EQ(home->level->text, "Level 4");
        EXPECT_EQ(home->money->text, MoneyText::Format(700 + reward));
        notice = engine->FindObjectOfType<SaveNotice>();
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->Shown()) << "the home screen says progress is not saved";
        EXPECT_TRUE(LevelData::isWon(3)) << "the level menu sees the pass, from memory";
    }
    EXPECT_EQ(ScratchFolder::Read(RecordPath()), recordBefore);
    EXPECT_EQ(SqlitePreferences::ReadValues(store), storeBefore);

    // Once the disk takes writes again, the next save brings everything along.
    ASSERT_TRUE(LevelManager::Instance().SavePlayerData());
    Frame();
    EXPECT_FALSE(engine->FindObjectOfType<SaveNotice>()->Shown());
    EXPECT_EQ(RecordOnDisk().levelIndex, 4);
    EXPECT_EQ(RecordOnDisk().moneyScore, 700 + reward);
    EXPECT_EQ(SqlitePreferences(store).GetInt("Lvl3_isWon_bool"), 1);
}

}  // namespace
}  // namespace turnery
