// The game's level menu end to end: the scene as the game builds it, paging by the page
// buttons, a level opened through the scene switch, the menu after a pass, the pages that
// grow with the record, and the row of the last seven days' pieces.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/GameScenes.h"
#include "game/LevelMenuScene.h"
#include "levelmenu/BackgroundParalax.h"
#include "levelmenu/LevelButton.h"
#include "levelmenu/LevelMenu.h"
#include "levelmenu/SceneSwitchAnimator.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/DailyPiece.h"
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
    EXPECT_EQ(Level(1).lock, "Unlocked") << "the first visit opens level 1 without a padlock";
    EXPECT_EQ(Level(1).score, "\u2014") << "level 1 was never passed";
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
        EXPECT_EQ(Level(level).lock, "Unlocked") << level << ": never shown locked, no padlock";
    }
    EXPECT_TRUE(Level(5).locked);

    // A record written as level 11 (once the wrap after the tenth) means level 11: the ten
    // authored levels open, the eleventh reached, and the second page filled with the levels
    // after it, locked.
    record.levelIndex = 11;
    record.Save();
    engine.LoadScene(GameScenes::kLevelMenu);
    Frames(2);
    for (int level = 1; level <= 11; ++level) EXPECT_FALSE(Level(level).locked) << level;
    EXPECT_EQ(LevelButton::lastLvl, 11);
    ASSERT_EQ(LevelMenuScene::Read(engine)->levels.size(), 18u);
    for (int level = 12; level <= 18; ++level) EXPECT_TRUE(Level(level).locked) << level;
}

TEST(LevelMenuPages, TheMenuGrowsAPageAtATimeAndNeverShowsMoreThanAPageLockedAhead) {
    struct Case {
        int reached;
        int listed;
    };
    const Case cases[] = {
        {1, 10},  {8, 10},  {9, 18},    {10, 18},          {17, 18},
        {18, 27}, {19, 27}, {100, 108}, {999999, 1000000}, {1000000, 1000000},
    };
    for (const Case& c : cases) {
        const int listed = LevelMenuScene::ListedLevels(c.reached);
        EXPECT_EQ(listed, c.listed) << "record at " << c.reached;
        EXPECT_GT(listed, std::min(c.reached, 999999)) << "the next level is listed";
        EXPECT_LE(listed - c.reached, LevelMenuScene::kLevelsPerPage) << c.reached;
    }
}

TEST_F(MenuFlowTest, TheLastSevenDaysPiecesPlayFromTheirRow) {
    engine.LoadScene(GameScenes::kLevelMenu);
    Frames(2);
    const std::vector<DailyPiece::Date> days = DailyPiece::LastDays(DailyPiece::Today());
    ASSERT_EQ(days.size(), 7u);
    DailyPiece::RecordScore(days[1], 0.7236f);
    engine.LoadScene(GameScenes::kLevelMenu);
    Frames(2);
    // The oldest at the left, today at the right; yesterday's best on its tile.
    const auto text = [&](const char* tile, const char* part) {
        return engine.FindObject(tile)
            ->transform()
            .Find(part)
            ->gameObject()
            .GetComponent<ui::Text>()
            ->text;
    };
    EXPECT_EQ(text("Day6", "Best"), "72.4%");  // as the evaluation panel showed it
    EXPECT_EQ(text("Day7", "Best"), "-");
    EXPECT_EQ(text("Day7", "Date").rfind(std::to_string(days[0].day) + " ", 0), 0u);
    const ScreenRect r = ButtonNamed("Day1").TouchRect();
    Touch(r.min + 0.5f * r.size, TouchPhase::Began);
    Touch(r.min + 0.5f * r.size, TouchPhase::Ended);
    Frames(2);
    EXPECT_EQ(playLoads, 1);
    ASSERT_TRUE(DailyPiece::Chosen());
    EXPECT_EQ(PieceOfTheDay::Key(*DailyPiece::Chosen()), PieceOfTheDay::Key(days[6]));
}

TEST_F(MenuFlowTest, TheArrowsDimAtTheEndsAndTheLastPageShowsOnlyItsTiles) {
    engine.LoadScene(GameScenes::kLevelMenu);
    Frames(3);
    struct Arrow {
        const char* name;
        bool onFirstPage, onLastPage;  // interactable there
    };
    auto icon = [this](const char* arrow) {
        return engine.FindObject(arrow)->transform().Find("Icon")->gameObject()
            .GetComponent<ui::Image>()
            ->DrawColor()
            .a;
    };
    for (const int page : {1, 2}) {
        if (page == 2) {
            ButtonNamed("NextPage").Press();
            Frames(60);
        }
        ASSERT_EQ(LevelMenuScene::Read(engine)->page, page);
        for (const Arrow arrow : {Arrow{"PreviousPage", false, true}, Arrow{"NextPage", true, false}}) {
            SCOPED_TRACE(std::string(arrow.name) + " on page " + std::to_string(page));
            const bool open = page == 1 ? arrow.onFirstPage : arrow.onLastPage;
            EXPECT_EQ(ButtonNamed(arrow.name).interactable, open);
            EXPECT_EQ(icon(arrow.name) == 1.0f, open) << "its icon's opacity " << icon(arrow.name);
        }
    }
    // A press on the dimmed arrow stays on the last page.
    ButtonNamed("NextPage").Press();
    Frames(60);
    EXPECT_EQ(LevelMenuScene::Read(engine)->page, 2);

    // Page 2 holds level 10 and eight cells that keep the grid: those draw nothing.
    int empty = 0;
    for (const ui::Image* image : engine.FindObjectsOfType<ui::Image>()) {
        if (image->gameObject().Name() != "empty") continue;
        ++empty;
        EXPECT_EQ(image->DrawColor().a, 0.0f) << "a ghost tile on the last page";
    }
    EXPECT_EQ(empty, 8);
}

TEST_F(MenuFlowTest, NoPadlockShowsOverAnOpenTileOnAFirstVisit) {
    // The record at level 3 before the menu was ever shown: levels 1 to 3 are open, and no
    // frame of the visit shows their padlocks; levels 4 and on keep theirs.
    PlayerData record;
    record.levelIndex = 3;
    PlayerData::SetFilePath(scratch / "player_data.txt");
    record.Save();
    engine.LoadScene(GameScenes::kLevelMenu);
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        for (int level = 1; level <= 5; ++level) {
            const GameObject& lock = engine.FindObject("Level" + std::to_string(level))
                                         ->transform()
                                         .Find("Lock")
                                         ->gameObject();
            const bool shown =
                lock.IsActive() && lock.GetComponent<ui::RectTransform>()->scale.x > 0.01f;
            EXPECT_EQ(shown, level > 3) << "level " << level << ", frame " << frame;
        }
    }
    for (int level = 1; level <= 3; ++level) EXPECT_EQ(Level(level).score, "\u2014") << level;
}

}  // namespace
}  // namespace turnery
