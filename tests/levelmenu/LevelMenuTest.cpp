// The level menu pager: letting go glides to a page (with the lean towards leaving the current
// one) and saves it, page buttons glide to a neighbour, the saved page comes back, the pages
// are built from the level list, and the page label and the background follow the view.

#include <gtest/gtest.h>

#include <limits>

#include "FakeScroller.h"
#include "MenuFixture.h"
#include "levelmenu/BackgroundParalax.h"
#include "levelmenu/ChangePageButton.h"
#include "levelmenu/LevelMenu.h"
#include "levelmenu/LevelPageNum.h"
#include "platform/core/Log.h"
#include "platform/ui/GridLayoutGroup.h"
#include "progress/LevelData.h"

namespace turnery::testing {
namespace {

using states = LevelMenu::states;
using Value = MemoryPreferences::Value;

// The fixture registers the button template under this name and AddMenu hands the same name to the
// menu, so Rebuild can only find the template while the two agree.
constexpr const char* kButtonTemplate = "TestLevelButton";

// Builds the menu's object tree in code with a FakeScroller as its scroll view. A test plays the
// player: it sets the scroller's position by hand, calls OnDrag and OnPointerUp itself, then steps
// frames and checks where the menu has taken the position and what it has saved.
class LevelMenuTest : public MenuTest {
  protected:
    LevelMenuTest() {
        // The shell is returned still inactive, as ButtonShell leaves it, with a LevelButton whose
        // number and scene are not yet filled in. The 240-unit size matches the buttonSize that
        // AddMenu gives the menu.
        engine.RegisterTemplate(kButtonTemplate, [this](Engine&) -> GameObject& {
            GameObject& shell = ButtonShell("button");
            shell.GetComponent<ui::RectTransform>()->sizeDelta = Vector2(240.0f);
            shell.AddComponent<LevelButton>();
            return shell;
        });
    }

    /// A full-screen menu with `pages` empty pages under Viewport/Content (built by Rebuild
    /// from `levels` instead when `levels` is not empty).
    LevelMenu& AddMenu(int pages, std::vector<LD> levels = {}, int perPage = 9,
                       LevelMenu::directions direction = LevelMenu::directions::Horizontal) {
        GameObject& object = UiChild("LevelMenu");
        object.GetComponent<ui::RectTransform>()->Stretch();
        // Points at the scroller of the latest menu only; a second AddMenu replaces it, and it
        // must not be used once that menu is destroyed.
        scroller = &object.AddComponent<FakeScroller>();
        GameObject& viewport = UiChild("Viewport", &object);
        viewport.GetComponent<ui::RectTransform>()->Stretch();
        GameObject& content = UiChild("Content", &viewport);
        content.AddComponent<ui::GridLayoutGroup>();
        for (int i = 0; i < pages; ++i) UiChild("LevelPage" + std::to_string(i + 1), &content);
        // The fields are set in the configuring callback and not afterwards, because tests check
        // scroller->horizontal straight after AddMenu, before a frame has run, so the direction
        // has to be known when the menu sets itself up.
        LevelMenu& menu = object.AddConfiguredComponent<LevelMenu>([&](LevelMenu& m) {
            m.levelButton = kButtonTemplate;
            m.levelsPerPage = perPage;
            m.buttonSize = Vector2(240.0f);
            m.spacing = Vector2(40.0f);
            m.levels = std::move(levels);
            m.direction = direction;
        });
        // Asks menu.levels and not the parameter, which was moved from in the callback above and
        // can no longer be relied on.
        if (!menu.levels.empty()) menu.Rebuild();
        return menu;
    }

    /// Frames with a finger held (or none) until the menu is in `state`; false after `limit`.
    bool RunUntil(const LevelMenu& menu, states state, int limit = 500) {
        // The state is checked before each frame, so a menu already in `state` returns true
        // without stepping. A test that waits for IDLE must therefore have got the menu out of
        // IDLE first. The default limit is 500 × 0.02 s = 10 s of game time.
        for (int i = 0; i < limit; ++i) {
            if (menu.currentState == state) return true;
            Frames(1);
        }
        return menu.currentState == state;
    }

    // Sets only the touch list, with one finger at the middle of the 540 × 960 screen. It does not
    // tell the menu of a drag or a release; tests call OnDrag and OnPointerUp for that.
    void HoldFinger(bool down) {
        engine.GetInput().SetTouches(
            down ? std::vector<Touch>{Touch{0, {270.0f, 480.0f}, TouchPhase::Stationary}}
                 : std::vector<Touch>{});
    }

    FakeScroller* scroller = nullptr;
};

TEST_F(LevelMenuTest, LettingGoGlidesToTheChosenPageAndSavesIt) {
    // A level other than 0 is stored first, so that the 0 read back below can only come from the
    // menu opening.
    store.SetInt("currentLevelNum", 4);
    LevelMenu& menu = AddMenu(5);
    EXPECT_EQ(store.values.at("currentLevelNum"), Value(0)) << "the menu is on screen";
    EXPECT_FALSE(scroller->inertia);
    EXPECT_TRUE(scroller->horizontal);
    Frames(2);
    EXPECT_EQ(menu.pageCount, 5);
    // SLP counts pages from 0 while selectedLevelPage counts from 1, so page 1 is index 0 here.
    EXPECT_EQ(menu.SLP(), 0);

    // Capturing starts after the opening frames, which keeps their messages out of the exact list
    // of states compared below.
    LogCapture log;
    HoldFinger(true);
    menu.OnDrag();
    // Five pages stand 1 / 4 = 0.25 apart, so 0.3 reads as page 0.3 × 4 + 1 = 2.2, and the nearest
    // whole page is 2.
    scroller->position = 0.3f;
    Frames(1);
    EXPECT_EQ(menu.currentState, states::SCROLLING);
    EXPECT_FLOAT_EQ(menu.selectedLevelPageFloat, 2.2f);
    EXPECT_EQ(menu.selectedLevelPage, 2.0f);

    // d0 = 0.3 against d1 = 0.05 / 5: on to page 2.
    HoldFinger(false);
    // The finger is lifted before this call. The choice weighs the distance to the page being left
    // in full and the distance to its neighbour divided by 5, so the neighbour wins once the view
    // has moved more than a sixth of the gap: 0.25 / 6, about 0.042.
    menu.OnPointerUp();
    ASSERT_TRUE(RunUntil(menu, states::IDLE));
    EXPECT_EQ(scroller->position, 0.25f) << "exactly on the page";
    EXPECT_EQ(menu.SLP(), 1);
    EXPECT_EQ(menu.selectedLevelPage, 2.0f);
    // The stored value must be a float: a variant holding the int 2 would not equal Value(2.0f).
    EXPECT_EQ(store.values.at("selectedLevelPage"), Value(2.0f));
    std::vector<std::string> lines;
    for (const LogCapture::Entry& e : log.Entries()) lines.push_back(e.message);
    EXPECT_EQ(lines, (std::vector<std::string>{"New State: SCROLLING", "New State: RECOIL",
                                               "New State: IDLE"}));

    // A short pull back (less than a sixth of the way) returns to page 2.
    HoldFinger(true);
    menu.OnDrag();
    // The view is 0.25 − 0.22 = 0.03 from page 2, less than the weighted distance to page 1, 0.22
    // / 5 = 0.044, so page 2 keeps it.
    scroller->position = 0.22f;
    Frames(1);
    HoldFinger(false);
    menu.OnPointerUp();
    ASSERT_TRUE(RunUntil(menu, states::IDLE));
    EXPECT_EQ(scroller->position, 0.25f);
    EXPECT_EQ(menu.SLP(), 1);

    // A fifth of the way back (more than a sixth) leaves page 2 for page 1, though page 2 is
    // nearer: d1 = 0.05 against d0 = 0.2 / 5.
    HoldFinger(true);
    menu.OnDrag();
    scroller->position = 0.2f;
    Frames(1);
    HoldFinger(false);
    menu.OnPointerUp();
    ASSERT_TRUE(RunUntil(menu, states::IDLE));
    EXPECT_EQ(scroller->position, 0.0f);
    EXPECT_EQ(store.values.at("selectedLevelPage"), Value(1.0f));
}

// OnPointerUp is not called in this test: the menu has to notice by itself, during the next frame,
// that no touch is down, and go to RECOIL.
TEST_F(LevelMenuTest, ScrollingWithoutAFingerRecoilsByItself) {
    LevelMenu& menu = AddMenu(3);
    Frames(2);
    menu.OnDrag();
    // Three pages lie at 0, 0.5 and 1, so 0.9 is 0.1 short of page 3.
    scroller->position = 0.9f;
    Frames(1);
    EXPECT_EQ(menu.currentState, states::RECOIL);
    ASSERT_TRUE(RunUntil(menu, states::IDLE));
    EXPECT_EQ(menu.selectedLevelPage, 3.0f);
}

TEST_F(LevelMenuTest, PageButtonsGlideToANeighbourAndPastTheLastPageTheMenuWaits) {
    LevelMenu& menu = AddMenu(3);
    GameObject& next = UiChild("Next");
    // Left unconfigured, since the button's own pageDelta already moves one page forward; the back
    // button needs −1.
    auto& nextButton = next.AddComponent<ChangePageButton>();
    GameObject& back = UiChild("Back");
    auto& backButton = back.AddConfiguredComponent<ChangePageButton>(
        [](ChangePageButton& b) { b.pageDelta = -1; });
    Frames(2);

    nextButton.Press();
    EXPECT_EQ(menu.currentState, states::AUTOSCROLLING);
    // Page 2 of 3 has index 1, and 1 / (3 − 1) = 0.5.
    EXPECT_FLOAT_EQ(menu.scrollToPosition, 0.5f);
    ASSERT_TRUE(RunUntil(menu, states::IDLE));
    EXPECT_EQ(menu.selectedLevelPage, 2.0f);
    EXPECT_EQ(store.values.at("selectedLevelPage"), Value(2.0f));
    nextButton.Press();
    ASSERT_TRUE(RunUntil(menu, states::IDLE));
    EXPECT_EQ(scroller->position, 1.0f);

    // On the last page the next page lies past the end of the scroll bar: the menu keeps
    // gliding against the end until the player next lets go of the view.
    nextButton.Press();
    // Page 4 would have index 3, and 3 / 2 = 1.5. The target is not clamped to the end.
    EXPECT_FLOAT_EQ(menu.scrollToPosition, 1.5f);
    // Six seconds of frames, far longer than a normal glide. The position stays at 1, the 0.5
    // still missing is never covered, and so the menu cannot reach IDLE on its own.
    Frames(300);
    EXPECT_EQ(menu.currentState, states::AUTOSCROLLING);
    EXPECT_EQ(scroller->position, 1.0f);
    // Letting go replaces the unreachable target with a choice among the real pages, which brings
    // the menu to rest on page 3.
    menu.OnPointerUp();
    ASSERT_TRUE(RunUntil(menu, states::IDLE));
    EXPECT_EQ(menu.selectedLevelPage, 3.0f);

    backButton.Press();
    ASSERT_TRUE(RunUntil(menu, states::IDLE));
    EXPECT_EQ(menu.selectedLevelPage, 2.0f);
    EXPECT_EQ(scroller->position, 0.5f);
}

TEST_F(LevelMenuTest, TheSavedPageComesBackWhenTheMenuReopens) {
    // `saved` is the stored page, or nullopt for no key at all. `page` is the page expected after
    // clamping to 1..5, and `position` is (page − 1) / 4, so page 3 gives 0.5 and a stored 9
    // becomes page 5 at 1.
    struct Case {
        std::optional<float> saved;
        float page;
        float position;
    };
    // A page far outside any whole number's range (a damaged store) shows the nearest end too.
    for (const Case& c :
         {Case{3.0f, 3.0f, 0.5f}, Case{std::nullopt, 1.0f, 0.0f}, Case{9.0f, 5.0f, 1.0f},
          Case{-2.0f, 1.0f, 0.0f}, Case{1e10f, 5.0f, 1.0f}, Case{-1e10f, 1.0f, 0.0f},
          Case{std::numeric_limits<float>::infinity(), 5.0f, 1.0f}}) {
        // Without this the second case, which stores nothing, would still find the 3 of the first.
        store.values.clear();
        if (c.saved) store.SetFloat("selectedLevelPage", *c.saved);
        LevelMenu& menu = AddMenu(5);
        scroller->position = 0.0f;
        Frames(1);  // the restore waits 0.001 s into the first frame's routines
        Frames(1);
        EXPECT_EQ(menu.selectedLevelPage, c.page) << c.saved.value_or(0);
        EXPECT_FLOAT_EQ(scroller->position, c.position) << c.saved.value_or(0);
        // The menu goes, and a frame passes, before the next case builds another, so two menus do
        // not share the store and the canvas.
        engine.Destroy(menu.gameObject());
        Frames(1);
    }
}

TEST_F(LevelMenuTest, ATopToBottomMenuNumbersItsPagesFromTheTopAndKeepsThemWhenReopened) {
    // Five pages read from the top: scroll index i (from the bottom) shows page 5 − i.
    store.SetFloat("selectedLevelPage", 2.0f);
    // The saved page 2 has index 5 − 2 = 3 and so position 3 / 4 = 0.75. Treating the index as a
    // page number would show another page.
    LevelMenu& menu = AddMenu(5, {}, 9, LevelMenu::directions::Vertical_T2B);
    EXPECT_FALSE(scroller->horizontal);
    Frames(2);
    EXPECT_EQ(menu.selectedLevelPage, 2.0f) << "the saved page, not the page of index 1";
    EXPECT_EQ(menu.SLP(), 3);
    EXPECT_FLOAT_EQ(scroller->position, 0.75f);

    menu.ChangePage(1);  // page 3: one index down
    ASSERT_TRUE(RunUntil(menu, states::IDLE));
    EXPECT_EQ(menu.selectedLevelPage, 3.0f);
    EXPECT_FLOAT_EQ(scroller->position, 0.5f);
    EXPECT_EQ(store.values.at("selectedLevelPage"), Value(3.0f));

    // A drag towards the top (position 1) lands on page 1.
    menu.OnDrag();
    // The nearest page is the one at position 1, index 4, which is page 5 − 4 = 1. No finger is
    // down, so the recoil starts without OnPointerUp.
    scroller->position = 0.95f;
    Frames(1);
    ASSERT_TRUE(RunUntil(menu, states::IDLE));
    EXPECT_EQ(menu.selectedLevelPage, 1.0f);
}

TEST_F(LevelMenuTest, AMenuWithoutPagesSaysSoAndDoesNotPage) {
    LogCapture log;
    // No pages and no levels: Rebuild is not called and Content stays empty.
    LevelMenu& menu = AddMenu(0);
    Frames(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "there are no LevelPages, please rebuildLevelPages"));
    menu.OnDrag();
    // With no page to glide to, the position has to stay exactly where the drag left it.
    scroller->position = 0.4f;
    Frames(5);
    EXPECT_EQ(scroller->position, 0.4f);
    EXPECT_FALSE(menu.HasFailed());
}

TEST_F(LevelMenuTest, PagesAreBuiltFromTheLevelListAndFillTheView) {
    std::vector<LD> levels;
    for (int n = 1; n <= 10; ++n) levels.push_back({n, "Level " + std::to_string(n), "Play"});
    // Ten levels at nine a page round up to two pages. The children are checked before a frame is
    // stepped, so Rebuild must have built them by the time it returns.
    LevelMenu& menu = AddMenu(0, levels, 9);
    const Transform& content =
        menu.transform().Find("Viewport")->Find("Content")->gameObject().transform();
    ASSERT_EQ(content.ChildCount(), 2u);
    const Transform& first = content.Child(0);
    const Transform& second = content.Child(1);
    EXPECT_EQ(first.gameObject().Name(), "LevelPage1");
    EXPECT_EQ(second.gameObject().Name(), "LevelPage2");
    ASSERT_EQ(first.ChildCount(), 9u);
    ASSERT_EQ(second.ChildCount(), 9u) << "level 10 and eight empty cells";
    EXPECT_EQ(first.Child(0).gameObject().Name(), "Level1");
    EXPECT_EQ(second.Child(0).gameObject().Name(), "Level10");
    // The rest of the last page is filled with bare images that have no button and no children, so
    // it has as many grid cells as a full page.
    for (std::size_t i = 1; i < 9; ++i) {
        GameObject& cell = second.Child(i).gameObject();
        EXPECT_EQ(cell.Name(), "empty");
        EXPECT_EQ(cell.transform().ChildCount(), 0u);
        EXPECT_EQ(cell.GetComponent<LevelButton>(), nullptr);
        EXPECT_NE(cell.GetComponent<ui::Image>(), nullptr);
    }
    const LevelButton* tenth = second.Child(0).gameObject().GetComponent<LevelButton>();
    ASSERT_NE(tenth, nullptr);
    EXPECT_EQ(tenth->levelNum, 10);
    EXPECT_EQ(tenth->sceneName, "Play");
    // No frame has run yet, so the button set itself up during Rebuild. A level new to the store
    // starts locked.
    EXPECT_EQ(store.values.at("Lvl10_sceneName"), Value(std::string("Play"))) << "set up";
    EXPECT_EQ(store.values.at("Lvl10_isLocked_bool"), Value(1));

    Frames(2);
    EXPECT_EQ(menu.pageCount, 2);
    const ScreenRect view = menu.gameObject().GetComponent<ui::RectTransform>()->Rect();
    const ScreenRect page1 = first.gameObject().GetComponent<ui::RectTransform>()->Rect();
    const ScreenRect page2 = second.gameObject().GetComponent<ui::RectTransform>()->Rect();
    EXPECT_EQ(page1.size, view.size) << "one page fills the view";
    EXPECT_FLOAT_EQ(page2.min.x - page1.min.x, view.size.x) << "the pages stand in a row";
    // Two pages × the view's width × 2: a view as wide as the 540-pixel screen gives 2160.
    EXPECT_FLOAT_EQ(content.gameObject().GetComponent<ui::RectTransform>()->sizeDelta.x,
                    2.0f * view.size.x * 2.0f)
        << "reference pixels, twice the screen's";

    // Half a second in the layouts are switched off; every cell stays where it was.
    const ScreenRect before = first.Child(4).gameObject().GetComponent<ui::RectTransform>()->Rect();
    Frames(30);
    EXPECT_FALSE(first.gameObject().GetComponent<ui::GridLayoutGroup>()->IsEnabled());
    const ScreenRect after = first.Child(4).gameObject().GetComponent<ui::RectTransform>()->Rect();
    EXPECT_EQ(after.min, before.min);
    EXPECT_EQ(after.size, before.size);
    EXPECT_EQ(page2.min, second.gameObject().GetComponent<ui::RectTransform>()->Rect().min);
}

TEST_F(LevelMenuTest, ThePageLabelShowsTheShortestNumber) {
    EXPECT_EQ(LevelPageNum::FormatPage(2.0f), "2");
    EXPECT_EQ(LevelPageNum::FormatPage(2.5f), "2.5");
    LevelMenu& menu = AddMenu(3);
    GameObject& label = UiChild("PageNum");
    // The label object gets a Text child before LevelPageNum is added, and that child is the one
    // expected to show the number.
    UiChild("Text", &label).AddComponent<ui::Text>();
    label.AddConfiguredComponent<LevelPageNum>([](LevelPageNum& p) { p.prefix = "Page "; });
    Frames(2);
    EXPECT_EQ(label.GetComponentInChildren<ui::Text>()->text, "Page 1");
    menu.ChangePage(1);
    ASSERT_TRUE(RunUntil(menu, states::IDLE));
    // One more frame after the menu comes to rest lets the label pick up the new page, whichever
    // of the two is stepped first.
    Frames(1);
    EXPECT_EQ(label.GetComponentInChildren<ui::Text>()->text, "Page 2");
}

TEST_F(LevelMenuTest, TheBackgroundFollowsTheViewAndGivesWhenPulledPastAnEnd) {
    const Vector3 pos0(100.0f, 10.0f, 0.0f);
    const Vector3 pos1(-300.0f, 10.0f, 0.0f);
    struct Case {
        float v;
        float s;
        bool horizontal;
        Vector3 at;
    };
    for (const Case& c : {
             // Five pages: b = 0.2. Pulling the first page further right shrinks the handle.
             Case{0.0f, 0.15f, true, {125.0f, 10.0f, 0.0f}},
             Case{0.0f, 0.2f, true, pos0},
             Case{1.0f, 0.1f, true, {-350.0f, 10.0f, 0.0f}},
             Case{0.25f, 0.2f, true, {0.0f, 10.0f, 0.0f}},
             Case{0.0f, 0.15f, false, {100.0f, 35.0f, 0.0f}},
         }) {
        // The missing handle size times 500 is the extra shift: (0.2 − 0.15) × 500 = 25 takes x
        // from 100 to 125, and at the far end (0.2 − 0.1) × 500 = 50 takes −300 to −350. Between
        // the ends it is plain interpolation: 100 + 0.25 × (−400) = 0. A vertical menu shifts y
        // instead, 10 + 25 = 35.
        const Vector3 at =
            BackgroundParalax::PositionFor(c.v, c.s, 0.2f, pos0, pos1, c.horizontal, 500.0f);
        EXPECT_NEAR(at.x, c.at.x, 1e-3f) << c.v << " " << c.s;
        EXPECT_NEAR(at.y, c.at.y, 1e-3f) << c.v << " " << c.s;
    }

    AddMenu(5);
    GameObject& backdrop = UiChild("Backdrop");
    backdrop.AddConfiguredComponent<BackgroundParalax>([&](BackgroundParalax& b) {
        b.pos0 = pos0;
        b.pos1 = pos1;
    });
    Frames(2);
    // The same pull as the first case above, now through the component. Its pull strength is not
    // configured here, so the 125 also checks the component's own setting.
    scroller->handle = 0.15f;  // pulled past the start
    Frames(1);
    EXPECT_NEAR(backdrop.GetComponent<ui::RectTransform>()->anchoredPosition.x, 125.0f, 1e-3f);
}

TEST_F(LevelMenuTest, CompanionsWithoutAMenuSaySo) {
    LogCapture log;
    GameObject& backdrop = UiChild("Backdrop");
    backdrop.AddComponent<BackgroundParalax>();
    UiChild("Next").AddComponent<ChangePageButton>().pageDelta = 1;
    GameObject& label = UiChild("PageNum");
    label.AddComponent<LevelPageNum>();
    Frames(3);
    std::size_t said = 0;
    for (const LogCapture::Entry& e : log.Entries()) {
        if (e.level == LogLevel::Error && e.message == "No LevelMenu Exists.") ++said;
    }
    // Three companions report once each and the background again in each of the three frames: 3 +
    // 3 = 6. The button and the label must not repeat themselves for this count to hold.
    EXPECT_EQ(said, 3u + 3u) << "each before its first frame, and the background every step";
    EXPECT_NE(label.GetComponent<ui::Text>(), nullptr) << "the label made its own text";
}

}  // namespace
}  // namespace turnery::testing
