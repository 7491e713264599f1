/*
 * Pages a scroll view through a small state machine. Pointer events and ChangePage only pick a
 * state or a target; the movement happens in OnPhysicsStep, through a table of steps that OnStart
 * fills. A page change runs through AUTOSCROLLING into RECOIL, where a glide settles and its page
 * is saved. Two numberings meet here: the scroll index from 0, kept in slp_, and the page number
 * from 1, which run in opposite directions in a Vertical_T2B menu.
 */
#include "levelmenu/LevelMenu.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "levelmenu/LevelButton.h"
#include "levelmenu/PageScroller.h"
#include "levelmenu/PagerPhysics.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/LevelData.h"

namespace turnery {

namespace {
/// The grandchild Viewport/Content below `menu`, or none.
GameObject* FindContent(const Transform& menu) {
    Transform* viewport = menu.Find("Viewport");
    Transform* content = viewport != nullptr ? viewport->Find("Content") : nullptr;
    return content != nullptr ? &content->gameObject() : nullptr;
}

// A touch can still be listed in the phase that reports its end, so presence in the list is not
// enough: Ended and Canceled count as lifted.
bool AnyFingerDown(const Input& input) {
    return std::any_of(input.Touches().begin(), input.Touches().end(), [](const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
}

/// Fixes a laid-out child where its group put it, so it stays there once the group is off.
void PinToSlot(ui::RectTransform& child, const ScreenRect& slot) {
    // With both anchors on the parent's (0, 0) corner, sizeDelta is the full size and
    // anchoredPosition is where the pivot lies. A slot at (100, 200) of size (100, 100) with pivot
    // (0.5, 0.5) gives (150, 250).
    child.anchorMin = child.anchorMax = Vector2(0.0f);
    child.sizeDelta = slot.size;
    child.anchoredPosition = slot.min + child.pivot * slot.size;
}
}  // namespace

const char* LevelMenu::StateName(states state) {
    switch (state) {
        case states::IDLE:
            return "IDLE";
        case states::SCROLLING:
            return "SCROLLING";
        case states::RECOIL:
            return "RECOIL";
        case states::AUTOSCROLLING:
            return "AUTOSCROLLING";
    }
    return "?";
}

PageScroller* LevelMenu::Scroller() const { return gameObject().GetComponent<PageScroller>(); }

float LevelMenu::ScrollPosition() const {
    const PageScroller* scroller = Scroller();
    return scroller != nullptr ? scroller->ScrollPosition() : 0.0f;
}

float LevelMenu::HandleSize() const {
    const PageScroller* scroller = Scroller();
    return scroller != nullptr ? scroller->HandleSize() : 1.0f;
}

void LevelMenu::SetUpScrollView() {
    PageScroller* scroller = Scroller();
    if (scroller == nullptr) {
        throw std::logic_error("LevelMenu on '" + gameObject().Name() + "': no scroll view");
    }
    // The glides write the position themselves each step, so the view's own coasting after a fling
    // would pull against them.
    scroller->SetInertia(false);
    // Both vertical directions run their scroll bar from the bottom up.
    scroller->SetAxis(direction == directions::Horizontal);
}

void LevelMenu::OnCreate() {
    LevelData::setCurrentLevelNum(0);
    SetUpScrollView();
}

void LevelMenu::SetGridLayouts(bool enabled) {
    GameObject* content = contentObject.Get();
    if (content == nullptr) return;
    std::vector<ui::GridLayoutGroup*> grids;
    if (auto* grid = content->GetComponent<ui::GridLayoutGroup>()) grids.push_back(grid);
    for (std::size_t i = 0; i < content->transform().ChildCount(); ++i) {
        GameObject& page = content->transform().Child(i).gameObject();
        if (auto* grid = page.GetComponent<ui::GridLayoutGroup>()) grids.push_back(grid);
    }
    for (ui::GridLayoutGroup* grid : grids) {
        if (!enabled && grid->IsEnabled()) {
            for (ui::RectTransform* child : grid->LaidOutChildren()) {
                if (std::optional<ScreenRect> slot = grid->SlotOf(*child)) PinToSlot(*child, *slot);
            }
        }
        grid->SetEnabled(enabled);
    }
}

void LevelMenu::OnStart() {
    contentObject = FindContent(transform());
    SetGridLayouts(true);
    GameObject* content = contentObject.Get();
    pageCount = content != nullptr ? static_cast<int>(content->transform().ChildCount()) : 0;
    // Returning here leaves the step table empty and starts no routine, so OnPhysicsStep finds
    // nothing to run whatever the state. Past this point content is known to exist, since a count
    // above 0 needs it.
    if (pageCount == 0) {
        Log::Error("there are no LevelPages, please rebuildLevelPages");
        return;
    }
    ResizeContent(pageCount, *content, direction == directions::Horizontal);
    SetUpScrollView();
    currentState = states::IDLE;
    dictionary = {{states::IDLE, [] {}},
                  {states::SCROLLING, [this] { Scrolling(); }},
                  {states::RECOIL, [this] { Recoil(); }},
                  {states::AUTOSCROLLING, [this] { Autoscrolling(); }}};
    StartRoutine(RestoreSoon());
    StartRoutine(FreezeLayoutLater());
}

Routine LevelMenu::RestoreSoon() {
    co_await Seconds{0.001f};
    ScrollToLastPosition();
}

Routine LevelMenu::FreezeLayoutLater() {
    co_await Seconds{0.5f};
    SetGridLayouts(false);
}

void LevelMenu::OnPhysicsStep() {
    auto step = dictionary.find(currentState);
    if (step != dictionary.end()) step->second();
}

void LevelMenu::OnDrag() { SetState(states::SCROLLING); }

void LevelMenu::OnPointerUp() { SetState(states::RECOIL); }

void LevelMenu::OnDrag(const PointerEvent&) { OnDrag(); }

void LevelMenu::OnEndDrag(const PointerEvent&) { OnPointerUp(); }

void LevelMenu::OnPointerUp(const PointerEvent&) { OnPointerUp(); }

bool LevelMenu::OnScroll(const PointerEvent&) {
    // A wheel turn needs no finger, so with none down the next physics step goes on to RECOIL,
    // which pulls the view to a page.
    OnDrag();
    return false;
}

void LevelMenu::SetState(states NextState) {
    if (NextState == currentState) return;
    Log::Info(std::string("New State: ") + StateName(NextState));
    currentState = NextState;
}

// Counts from selectedLevelPage, which Autoscrolling does not change, so a second call during that
// glide aims from the same page as the first. With 5 unmirrored pages, page 2 and a delta of 1
// give (2 + 1 - 1) / 4 = 0.5, the place of page 3.
void LevelMenu::ChangePage(int pageDelta) {
    scrollToPosition = PagerPhysics::ChangePagePosition(static_cast<int>(selectedLevelPage),
                                                        pageDelta, pageCount, Mirrored());
    SetState(states::AUTOSCROLLING);
}

// What is saved is the page number, not the index: with 5 pages, index 1 saves page 2, or page 4
// when mirrored. ScrollToLastPosition has to undo the same mapping.
void LevelMenu::SetSLP(int index) {
    slp_ = index;
    selectedLevelPageFloat = PagerPhysics::PageAtIndex(index, pageCount, Mirrored());
    selectedLevelPage = PagerPhysics::RoundHalfEven(selectedLevelPageFloat);
    PreferencesStore::Shared().SetFloat(kSelectedPageKey, selectedLevelPage);
}

void LevelMenu::UpdatePageFromScroll() {
    selectedLevelPageFloat = PagerPhysics::PageAtPosition(ScrollPosition(), pageCount, Mirrored());
    if (selectedLevelPage != selectedLevelPageFloat) {
        selectedLevelPage = PagerPhysics::RoundHalfEven(selectedLevelPageFloat);
    }
}

void LevelMenu::Scrolling() {
    if (!AnyFingerDown(engine().GetInput())) SetState(states::RECOIL);
    UpdatePageFromScroll();
}

// Picks the target anew each step from the moving position, while slp_ keeps the page last settled
// on until arrival. With 5 pages, slp_ 0 and sensitivity 5, position 0.1 weighs index 0 at 0.1 and
// index 1 at 0.15 / 5 = 0.03, so the view leaves for index 1 although index 0 is nearer.
void LevelMenu::Recoil() {
    PageScroller* scroller = Scroller();
    if (scroller == nullptr) return;
    const int target =
        PagerPhysics::RecoilTarget(scroller->ScrollPosition(), pageCount, slp_, recoilSensitivity);
    const float at = PagerPhysics::IndexPosition(target, pageCount);
    // At speed 10, a step of 0.02 s covers a fifth of the remaining way: heading for 0.25, 0.1
    // becomes 0.13.
    scroller->SetScrollPosition(PagerPhysics::Blend(scroller->ScrollPosition(), at,
                                                    engine().Time().deltaTime, recoilSpeed));
    UpdatePageFromScroll();
    // SetSLP replaces the running page value with the settled one, and writing the exact position
    // removes the last bit of distance that Arrived tolerates.
    if (PagerPhysics::Arrived(scroller->ScrollPosition(), at)) {
        SetSLP(target);
        scroller->SetScrollPosition(at);
        SetState(states::IDLE);
    }
}

void LevelMenu::Autoscrolling() {
    PageScroller* scroller = Scroller();
    if (scroller == nullptr) return;
    scroller->SetScrollPosition(PagerPhysics::Blend(scroller->ScrollPosition(), scrollToPosition,
                                                    engine().Time().deltaTime, recoilSpeed));
    // A position past either end is never reached (the scroll view holds it at the end): the
    // menu then keeps pressing against that end until the next drag or release.
    if (PagerPhysics::Arrived(scroller->ScrollPosition(), scrollToPosition)) {
        SetState(states::RECOIL);
    }
}

void LevelMenu::ScrollToLastPosition() {
    const std::optional<float> saved = PreferencesStore::Shared().GetFloat(kSelectedPageKey);
    int index = 0;
    if (saved) {
        // A saved page beyond today's pages (fewer levels, or a damaged store) shows the
        // nearest one; the page is brought within them before it becomes a whole number,
        // which a float beyond int's range cannot.
        const int page =
            static_cast<int>(std::clamp(*saved, 1.0f, static_cast<float>(std::max(pageCount, 1))));
        // Inverse of SetSLP: saved page 2 of 5 is index 1 at position 0.25, or index 3 at 0.75
        // when mirrored.
        index = Mirrored() ? PagerPhysics::IndexOfPage(page, pageCount, true) : page - 1;
    }
    index = std::clamp(index, 0, std::max(pageCount - 1, 0));
    // Also writes the page back, so a saved value that had to be clamped is replaced by the page
    // shown.
    SetSLP(index);
    if (PageScroller* scroller = Scroller()) {
        scroller->SetScrollPosition(PagerPhysics::IndexPosition(index, pageCount));
    }
}

// The parameter hides the member of the same name. For a menu of 800 by 600, 3 pages in a row give
// cells of 800 by 600 and content of 2400 by 595; a column gives 795 by 1800.
void LevelMenu::ResizeContent(int pages, GameObject& contentObject, bool inRow) {
    auto* own = gameObject().GetComponent<ui::RectTransform>();
    auto* content = contentObject.GetComponent<ui::RectTransform>();
    if (own == nullptr || content == nullptr) {
        throw std::logic_error("LevelMenu on '" + gameObject().Name() +
                               "': the menu and its content need RectTransforms");
    }
    const Vector2 size = own->ReferenceRect().size;
    if (auto* grid = contentObject.GetComponent<ui::GridLayoutGroup>()) {
        grid->cellSize = size;
        grid->spacing = Vector2(0.0f);
        grid->constraint =
            inRow ? ui::GridConstraint::FixedRowCount : ui::GridConstraint::FixedColumnCount;
        grid->constraintCount = 1;
    }
    const float count = static_cast<float>(pages);
    content->sizeDelta =
        inRow ? Vector2(size.x * count, size.y - 5.0f) : Vector2(size.x - 5.0f, size.y * count);
    content->anchoredPosition = Vector2(0.0f);
    contentObject.transform().SetLocalPosition(Vector3(0.0f));
}

// Checks everything before creating anything, so a throw leaves the content as it was. Pages are
// added after whatever Content already holds and are numbered from LevelPage1, so call it on an
// empty one.
void LevelMenu::Rebuild() {
    GameObject* content = FindContent(transform());
    if (content == nullptr) {
        throw std::logic_error("LevelMenu on '" + gameObject().Name() +
                               "': Rebuild needs a child \"Viewport\" with a child \"Content\"");
    }
    if (!engine().HasTemplate(levelButton)) {
        throw std::logic_error("LevelMenu on '" + gameObject().Name() +
                               "': no level button template \"" + levelButton + "\"");
    }
    if (levelsPerPage < 1) {
        throw std::logic_error("LevelMenu on '" + gameObject().Name() +
                               "': levelsPerPage must be at least 1");
    }
    GameObject* page = nullptr;
    int pages = 0;
    const auto newPage = [&] {
        ui::RectTransform& rect =
            ui::RectTransform::CreateChild(*content, "LevelPage" + std::to_string(++pages));
        auto& grid = rect.gameObject().AddComponent<ui::GridLayoutGroup>();
        grid.constraint = levelPageConstraint;
        grid.constraintCount = constraintCount;
        grid.childAlignment = ui::Alignment::MiddleCenter;
        grid.cellSize = buttonSize;
        grid.spacing = spacing;
        page = &rect.gameObject();
    };
    const auto place = [&](GameObject& cell) {
        cell.transform().SetParent(&page->transform(), false);
        if (auto* rect = cell.GetComponent<ui::RectTransform>()) rect->scale = Vector2(1.0f);
        cell.transform().SetLocalScale(Vector3(1.0f));
    };
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Index 0 always passes this test, so page is set before place first uses it. With 12
        // levels per page, new pages start at i = 0, 12, 24.
        if (i % static_cast<std::size_t>(levelsPerPage) == 0) newPage();
        GameObject& clone = engine().Instantiate(levelButton);
        clone.SetName("Level" + std::to_string(i + 1));
        place(clone);
        // These fields must be filled in before SetActive below, because the button's setup works
        // from its level's record and shows the number and name.
        if (auto* button = clone.GetComponent<LevelButton>()) {
            button->levelNum = levels[i].levelNum;
            button->levelName = levels[i].levelName;
            button->sceneName = levels[i].sceneName;
        }
        clone.SetActive(true);
    }
    if (page == nullptr) return;
    // The last page is filled up with the button's picture alone, so every page has one grid.
    std::size_t filled = levels.size() % static_cast<std::size_t>(levelsPerPage);
    // With 14 levels and 12 per page the remainder is 2 and the loop adds 10 cells; with 24 levels
    // it is 0 and the last page is already full.
    while (filled != 0 && filled++ < static_cast<std::size_t>(levelsPerPage)) {
        // This clone serves only to read its size and picture. It is not activated here, and it is
        // destroyed once both are copied into the cell.
        GameObject& model = engine().Instantiate(levelButton);
        ui::RectTransform& cell = ui::RectTransform::CreateChild(*page, "empty");
        if (auto* rect = model.GetComponent<ui::RectTransform>()) cell.sizeDelta = rect->sizeDelta;
        if (auto* picture = model.GetComponent<ui::Image>()) {
            auto& image = cell.gameObject().AddComponent<ui::Image>();
            image.sprite = picture->sprite;
            image.color = picture->color;
            image.raycastTarget = false;
        }
        engine().Destroy(model);
    }
}

}  // namespace turnery
