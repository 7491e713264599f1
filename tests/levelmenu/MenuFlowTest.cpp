// The game's level menu end to end: the scene as the game builds it, paging by the page
// buttons, a level opened through the scene switch, and the menu after a pass.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <optional>
#include <string>

#include "game/GameScenes.h"
#include "game/LevelMenuScene.h"
#include "levelmenu/BackgroundParalax.h"
#include "levelmenu/LevelButton.h"
#include "levelmenu/LevelMenu.h"
#include "levelmenu/SceneSwitchAnimator.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/LevelData.h"
#include "progress/LevelResult.h"
#include "progress/PlayerData.h"
#include "support/DataFolderOverride.h"
#include "support/MemoryPreferences.h"
#include "support/ScratchFolder.h"

namespace turnery {
namespace {

class MenuFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LevelButton::lastLvl = 1;
        dataFolder_.emplace(scratch.Path());
        engine.GetInput().SetScreenSize(540, 960);
        GameScenes::Register(engine, {.home = [](Engine& e) { e.CreateObject("HomeScene"); },
                                      .play =
                                          [this](Engine& e) {
                                              ++playLoads;
                                              playedLevel = LevelData::getCurrentLevelNum();
                                              e.CreateObject("PlayScene");
                                          }});
    }
    void TearDown() override {
        dataFolder_.reset();
        PlayerData::SetFilePath({});
        LevelButton::lastLvl = 1;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(0.02f);
    }
    /// A finger that goes down at `from`, moves `dx` pixels sideways in steps of 6 and lifts.
    void Drag(Vector2 from, float dx) {
        const int steps = static_cast<int>(std::abs(dx) / 6.0f);
        Touch(from, TouchPhase::Began);
        for (int i = 1; i <= steps; ++i) {
            Touch(from + Vector2(dx * static_cast<float>(i) / steps, 0.0f), TouchPhase::Moved);
        }
        Touch(from + Vector2(dx, 0.0f), TouchPhase::Ended);
    }
    void Touch(Vector2 at, TouchPhase phase) {
        engine.GetInput().SetTouches({turnery::Touch{0, at, phase}});
        engine.Step(0.02f);
        engine.GetInput().SetTouches({});
    }
    LevelMenuScene::LevelReading Level(int level) const {
        return LevelMenuScene::Read(engine)->levels.at(static_cast<std::size_t>(level - 1));
    }
    /// The state the stars of the level tile named `tile` stand in ("Pop", "Shown", ...).
    std::string StarsState(const char* tile) const {
        return engine.FindObject(tile)
            ->transform()
            .Find("Stars")
            ->gameObject()
            .GetComponent<Animator>()
            ->GetCurrentStateName(0);
    }
    ui::Button& ButtonNamed(const char* name) const {
        return *engine.FindObject(name)->GetComponent<ui::Button>();
    }
    /// The player record as a pass of level `passed` leaves it on disk.
    void RecordPassOf(int passed, float accuracy) {
        PlayerData record;
        record.levelIndex = passed + 1;
        PlayerData::SetFilePath(scratch / "player_data.txt");
        record.Save();
        LevelResult::RecordPass(passed, accuracy);
    }

    ScratchFolder scratch;
    MemoryPreferences store;
    Engine engine;
    int playLoads = 0;
    int playedLevel = -1;

  private:
    std::optional<DataFolderOverride> dataFolder_;
};

TEST_F(MenuFlowTest, PagesOpenALevelAndShowThePassWhenTheMenuReturns) {
    engine.LoadScene(GameScenes::kLevelMenu);
    Frames(3);
    std::optional<LevelMenuScene::Readings> menu = LevelMenuScene::Read(engine);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->levels.size(), 10u);
    EXPECT_EQ(menu->page, 1);
    EXPECT_FALSE(Level(1).locked);
    EXPECT_EQ(Level(1).lock, "Unlock") << "the first visit opens level 1";
    for (int level = 2; level <= 10; ++level) EXPECT_TRUE(Level(level).locked) << level;

    // A drag that starts on a tile pages: a little (under a sixth of a page) springs back,
    // almost half a page moves on to page 2, which is saved. The tile is not pressed.
    const Vector2 tile(105.0f, 670.0f);  // level 1's tile on a 540 × 960 screen
    Drag(tile, -40.0f);
    Frames(90);
    EXPECT_EQ(LevelMenuScene::Read(engine)->page, 1);
    EXPECT_EQ(store.GetFloat("selectedLevelPage"), 1.0f);
    Drag(tile + Vector2(330.0f, 0.0f), -243.0f);
    Frames(60);
    EXPECT_EQ(LevelMenuScene::Read(engine)->page, 2);
    EXPECT_EQ(store.GetFloat("selectedLevelPage"), 2.0f);
    EXPECT_EQ(playLoads, 0) << "a drag from a tile never opens its level";

    // The page buttons turn back to page 1 and on again.
    ButtonNamed("PreviousPage").Press();
    Frames(60);
    EXPECT_EQ(LevelMenuScene::Read(engine)->page, 1);
    EXPECT_EQ(store.GetFloat("selectedLevelPage"), 1.0f);
    ButtonNamed("NextPage").Press();
    Frames(60);
    EXPECT_EQ(LevelMenuScene::Read(engine)->page, 2);
    ButtonNamed("PreviousPage").Press();
    Frames(60);
    EXPECT_EQ(LevelMenuScene::Read(engine)->page, 1);

    // A locked tile does nothing; level 1 opens the play scene on level 1 after the switch.
    ButtonNamed("Level2").Press();
    ButtonNamed("Level1").Press();
    Frames(10);
    EXPECT_EQ(SceneSwitchAnimator::Instance().OverlayAnimator()->GetCurrentStateName(0), "Play");
    EXPECT_EQ(playLoads, 0);
    Frames(70);
    EXPECT_EQ(playLoads, 1);
    EXPECT_EQ(playedLevel, 1);

    // A pass with 78 %: two stars. Back on the menu (where it was left: page 1), level 1 is
    // won with its stars popping in, and level 2 opens with its unlock animation.
    RecordPassOf(1, 0.78f);
    LevelData::goToLevelMenu();
    Frames(3);
    EXPECT_EQ(LevelMenuScene::Read(engine)->page, 1);
    EXPECT_TRUE(Level(1).won);
    EXPECT_EQ(Level(1).stars, 2);
    EXPECT_EQ(Level(1).score, "78.0%");
    EXPECT_EQ(Level(1).lock, "Unlocked");
    EXPECT_FALSE(Level(2).locked);
    EXPECT_EQ(Level(2).lock, "Unlock");
    EXPECT_TRUE(Level(3).locked);
    EXPECT_EQ(StarsState("Level1"), "Pop");

    // The next visit plays neither animation again.
    engine.LoadScene(GameScenes::kLevelMenu);
    Frames(3);
    EXPECT_EQ(Level(2).lock, "Unlocked");
    EXPECT_EQ(StarsState("Level1"), "Shown");
}

TEST_F(MenuFlowTest, PullingTheFirstPageFurtherRightShiftsTheWallByWhatTheHandleLost) {
    engine.LoadScene(GameScenes::kLevelMenu);
    Frames(3);
    const auto& wall = *engine.FindObject("Wall")->GetComponent<ui::RectTransform>();
    const auto& paralax = *engine.FindObject("Wall")->GetComponent<BackgroundParalax>();
    const LevelMenu& menu = *engine.FindObjectOfType<LevelMenu>();
    EXPECT_FLOAT_EQ(wall.anchoredPosition.x, paralax.pos0.x) << "at rest on page 1";

    // A finger pulls page 1 right and holds: the elastic view gives, the handle shrinks.
    const Vector2 from(105.0f, 670.0f);
    Touch(from, TouchPhase::Began);
    for (int i = 1; i <= 20; ++i) Touch(from + Vector2(6.0f * i, 0.0f), TouchPhase::Moved);
    engine.GetInput().SetTouches(
        {turnery::Touch{0, from + Vector2(120.0f, 0.0f), TouchPhase::Stationary}});
    engine.Step(0.02f);
    const float handle = menu.HandleSize();
    EXPECT_LT(handle, 0.5f);
    EXPECT_EQ(menu.ScrollPosition(), 0.0f) << "a scroll bar's value stops at its end";
    EXPECT_NEAR(wall.anchoredPosition.x, paralax.pos0.x + (0.5f - handle) * 500.0f, 1e-3f);
    EXPECT_GT(wall.anchoredPosition.x, paralax.pos0.x);

    // Let go: the view springs back, the wall with it, and the menu stays on page 1.
    Touch(from + Vector2(120.0f, 0.0f), TouchPhase::Ended);
    Frames(60);
    EXPECT_NEAR(wall.anchoredPosition.x, paralax.pos0.x, 1e-2f);
    EXPECT_EQ(LevelMenuScene::Read(engine)->page, 1);
}

TEST_F(MenuFlowTest, LevelsBelowTheRecordOpenEvenIfTheMenuNeverSawThemReached) {
    PlayerData record;
    record.levelIndex = 4;
    PlayerData::SetFilePath(scratch / "player_data.txt");
    record.Save();
    engine.LoadScene(GameScenes::kLevelMenu);
    Frames(2);
    EXPECT_EQ(LevelButton::lastLvl, 4);
    for (int level = 1; level <= 4; ++level) {
        EXPECT_FALSE(Level(level).locked) << level;
        EXPECT_EQ(Level(level).lock, "Unlock") << level;
    }
    EXPECT_TRUE(Level(5).locked);

    // A record past the last level (the whole game passed) leaves every level open.
    record.levelIndex = 11;
    record.Save();
    engine.LoadScene(GameScenes::kLevelMenu);
    Frames(2);
    for (int level = 1; level <= 10; ++level) EXPECT_FALSE(Level(level).locked) << level;
    EXPECT_EQ(LevelButton::lastLvl, 10);
}

}  // namespace
}  // namespace turnery
