#pragma once
// LevelMenu: turns a scroll view of level pages into a pager.
//
// The menu's object carries the scroll view (through a PageScroller) and a child "Viewport"
// whose child "Content" holds the pages, each a grid of level buttons (Rebuild makes them
// from `levels` when the scene is built). While the finger drags, the view scrolls freely;
// when it lets go the view glides to a page (PagerPhysics: the nearest one, leaning towards
// leaving the current page by recoilSensitivity) and the page is saved as
// "selectedLevelPage", so the menu reopens where the player left it. ChangePage glides to a
// neighbouring page. The glides run every physics step, in the step of the current state:
//
//   IDLE           nothing
//   SCROLLING      follows the drag; with no finger on the screen, RECOIL
//   RECOIL         glides to the chosen page; within 0.001 of it saves the page, IDLE
//   AUTOSCROLLING  glides to scrollToPosition; within 0.001 of it, RECOIL
//
// A drag on the view sets SCROLLING, a lifted finger RECOIL: the menu hears the pointer events
// of the scroll view on its object.
//
// A menu of a single page stays at position 0 on page 1.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Layout.h"
#include "platform/ui/PointerHandler.h"
#include "progress/LD.h"

namespace turnery {

class PageScroller;

class LevelMenu : public Component, public ui::PointerHandler {
  public:
    /// What the menu does each physics step.
    enum class states { IDLE = 0, SCROLLING = 1, RECOIL = 2, AUTOSCROLLING = 3 };
    /// The scrolling axis and where the first page lies.
    enum class directions { Horizontal = 0, Vertical_B2T = 1, Vertical_T2B = 2 };

    /// Page grid constraint, for building pages.
    ui::GridConstraint levelPageConstraint = ui::GridConstraint::FixedColumnCount;
    /// Columns or rows of a page grid, for building pages.
    int constraintCount = 3;
    /// Buttons per page, for building pages.
    int levelsPerPage = 12;
    /// Number of the page shown, from 1; a whole number.
    float selectedLevelPage = 1.0f;
    /// The page shown as a continuous position (2.5: halfway between pages 2 and 3).
    float selectedLevelPageFloat = 1.0f;
    /// Name of the level button's object template, for building pages.
    std::string levelButton;
    /// Cell size of a page grid, reference pixels, for building pages.
    Vector2 buttonSize{100.0f, 100.0f};
    /// Cell spacing of a page grid, reference pixels, for building pages.
    Vector2 spacing{100.0f, 100.0f};
    /// The scrolling axis.
    directions direction = directions::Horizontal;
    /// The current state.
    states currentState = states::IDLE;
    /// Gliding rate, per second (fraction of the remaining way per second of frame time).
    float recoilSpeed = 10.0f;
    /// How strongly a let-go view prefers pages other than the current one.
    float recoilSensitivity = 5.0f;
    /// Target scroll position of a page change.
    float scrollToPosition = -1.0f;
    /// The scroll content, one child per page; found before the first frame.
    ObjectRef contentObject;
    /// Number of pages; counted before the first frame.
    int pageCount = 0;
    /// The step of each state; filled before the first frame.
    std::map<states, std::function<void()>> dictionary;
    /// The levels, for building pages.
    std::vector<LD> levels;

    /// Key of the saved page.
    static constexpr const char* kSelectedPageKey = "selectedLevelPage";

    /// Scroll index of the page the view last settled on, from 0.
    int SLP() const { return slp_; }
    /// Sets the settled index, the page number from it, and saves the page.
    void SetSLP(int index);

    /// Builds the pages into "Viewport"/"Content" from `levels`: a page "LevelPage<n>" with a
    /// grid layout after every levelsPerPage buttons, each button a clone of levelButton named
    /// "Level<position from 1>" with its LevelButton given the level's number, name and scene,
    /// and the last page filled up with "empty" cells that only draw the button's picture.
    /// The template must build an inactive object; it is activated once it is configured.
    /// Throws std::logic_error without "Viewport"/"Content" or a template.
    void Rebuild();

    /// A drag (or scroll) on the view: SCROLLING.
    void OnDrag();
    /// The finger lifted from the view: RECOIL.
    void OnPointerUp();

    /// A finger going down on the view changes nothing; the press stays with what is under it.
    bool OnPointerDown(const PointerEvent&) override { return false; }
    /// A drag that the scroll view on this object took: SCROLLING.
    void OnDrag(const PointerEvent& event) override;
    /// That drag's finger lifted: RECOIL.
    void OnEndDrag(const PointerEvent& event) override;
    /// A finger pressed on the view lifted: RECOIL.
    void OnPointerUp(const PointerEvent& event) override;
    /// A scroll-wheel turn over the view: SCROLLING; the scroll view takes the turn.
    bool OnScroll(const PointerEvent& event) override;
    /// Glides `pageDelta` pages on (negative: back).
    void ChangePage(int pageDelta);
    /// Makes `NextState` current, with the debug line "New State: <name>"; nothing when it is
    /// current already.
    void SetState(states NextState);
    /// Restores the saved page (page 1 when none is saved).
    void ScrollToLastPosition();
    /// Makes one page fill the menu's rectangle and `contentObject` hold `pages` of them in a
    /// row (`inRow`) or a column, at the local origin.
    void ResizeContent(int pages, GameObject& contentObject, bool inRow);

    /// The state's name as the debug line writes it.
    static const char* StateName(states state);
    /// The scroll position now, 0 … 1; 0 without a scroll view.
    float ScrollPosition() const;
    /// The scroll bar handle's size now, a fraction of its track; 1 without a scroll view.
    float HandleSize() const;
    /// True for both vertical directions.
    bool IsVertical() const { return direction != directions::Horizontal; }

  protected:
    /// Resets "currentLevelNum" to 0 (the menu is on screen) and sets up the scroll view.
    void OnCreate() override;
    /// Finds the pages, sizes the content, restores the saved page; see the header comment.
    void OnStart() override;
    /// Runs the step of the current state.
    void OnPhysicsStep() override;

  private:
    PageScroller* Scroller() const;
    void SetUpScrollView();
    /// Switches the grid layouts of the content and of every page on or off; switching them
    /// off first writes each cell's place into its child, so the pages stay as laid out.
    void SetGridLayouts(bool enabled);
    bool Mirrored() const { return direction == directions::Vertical_T2B; }
    void UpdatePageFromScroll();
    void Scrolling();
    void Recoil();
    void Autoscrolling();
    Routine RestoreSoon();
    Routine FreezeLayoutLater();

    int slp_ = 0;
};

}  // namespace turnery
