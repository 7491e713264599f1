/*
 * Shows a long list through a small set of reused row objects. Each move of the scroll view leads
 * to UpdateRows, which works out the visible items from the content and viewport rectangles, keeps
 * rows that still fit, and binds spare or new rows to the rest. A row's item of -1 marks it as
 * unbound, which is also how a rebind is forced.
 */
#include "platform/ui/ListView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace turnery::ui {

ListView& ListView::Build(GameObject& parent, std::string name, Vector2 size, float rowHeight) {
    ScrollRect& view = ScrollRect::Build(parent, std::move(name), size);
    view.horizontal = false;
    view.vertical = true;
    RectTransform& content = view.Content();
    // Pinned to the viewport's top edge, the content grows downwards when its height changes, so
    // item 0 stays at the top.
    content.anchorMin = {0.0f, 1.0f};
    content.anchorMax = {1.0f, 1.0f};
    content.pivot = {0.5f, 1.0f};
    content.sizeDelta = {0.0f, 0.0f};
    auto& list = view.gameObject().AddComponent<ListView>();
    list.rowHeight = rowHeight;
    list.View();
    return list;
}

ScrollRect& ListView::View() {
    if (ScrollRect* view = view_.Get()) return *view;
    auto* view = gameObject().GetComponent<ScrollRect>();
    if (view == nullptr) {
        throw std::logic_error("ListView on '" + gameObject().Name() + "': no ScrollRect on it");
    }
    view_ = view;
    // The action holds a Ref rather than `this`, so it does nothing once the list is gone. It is
    // added only on the call that first finds the view, which keeps it from being registered
    // twice.
    const Ref<ListView> self(*this);
    view->onValueChanged.push_back([self](Vector2) {
        if (ListView* list = self.Get()) list->UpdateRows();
    });
    return *view;
}

void ListView::SetItemCount(int count) {
    itemCount_ = std::max(0, count);
    RectTransform& content = View().Content();
    // The height must be set before UpdateRows, which reads the content's rectangle to find the
    // visible items.
    content.sizeDelta.y = static_cast<float>(itemCount_) * rowHeight;
    for (Row& row : rows_) row.item = -1;  // every shown row is bound afresh
    UpdateRows();
}

void ListView::Refresh() {
    for (Row& row : rows_) row.item = -1;
    UpdateRows();
}

void ListView::ScrollTo(int item) {
    ScrollRect& view = View();
    const int clamped = std::clamp(item, 0, std::max(0, itemCount_ - 1));
    RectTransform& content = view.Content();
    const float viewHeight = view.Viewport().ReferenceRect().size.y;
    const float most = std::max(0.0f, content.ReferenceRect().size.y - viewHeight);
    // The content is pinned at its top: anchoredPosition.y is how far it is scrolled down.
    const float down = std::min(static_cast<float>(clamped) * rowHeight, most);
    view.StopMovement();
    view.SetContentPosition({content.anchoredPosition.x, down});
}

std::pair<int, int> ListView::VisibleRange() {
    ScrollRect& view = View();
    if (itemCount_ == 0 || !(rowHeight > 0.0f)) return {0, 0};
    const ScreenRect port = view.Viewport().ReferenceRect();
    const ScreenRect area = view.Content().ReferenceRect();
    // How far the content's top lies above the viewport's top, reference pixels.
    const float scrolled = (area.min.y + area.size.y) - (port.min.y + port.size.y);
    // Scrolled by 250 with rows of 120 in a view of 1200, first is 2 and last is 12, so the range
    // is {2, 13}. Using `from` as the lower bound below keeps the range from becoming negative, as
    // UpdateRows sizes a vector by it.
    const int first = static_cast<int>(std::floor(scrolled / rowHeight));
    const int last = static_cast<int>(std::floor((scrolled + port.size.y) / rowHeight));
    const int from = std::clamp(first, 0, itemCount_);
    const int to = std::clamp(last + 1, from, itemCount_);
    return {from, to};
}

RectTransform* ListView::RowFor(int item) const {
    for (const Row& row : rows_) {
        // Without the second test, asking for -1 would return a row waiting in the pool.
        if (row.item == item && item >= 0) return row.rect.Get();
    }
    return nullptr;
}

int ListView::ItemOf(const RectTransform& row) const {
    for (const Row& r : rows_) {
        if (r.rect.Get() == &row) return r.item;
    }
    return -1;
}

void ListView::Place(RectTransform& row, int item) const {
    row.anchorMin = {0.0f, 1.0f};
    row.anchorMax = {1.0f, 1.0f};
    row.pivot = {0.5f, 1.0f};
    row.sizeDelta = {0.0f, rowHeight};
    // The y axis points up, so later items get lower values: item 3 with rows of 120 sits at -360.
    row.anchoredPosition = {0.0f, -static_cast<float>(item) * rowHeight};
}

void ListView::Bind(Row& row, int item) {
    RectTransform& rect = *row.rect;
    // Recorded before bindRow runs, so ItemOf already gives the right answer inside it.
    row.item = item;
    Place(rect, item);
    if (!rect.gameObject().ActiveSelf()) rect.gameObject().SetActive(true);
    if (bindRow) bindRow(rect, item);
}

void ListView::UpdateRows() {
    const auto [from, to] = VisibleRange();
    // Drops rows whose objects no longer exist, since the code below dereferences every remaining
    // one.
    std::erase_if(rows_, [](const Row& row) { return !row.rect.Get(); });
    // Rows whose item is still shown keep it; the others are free for the items coming in.
    std::vector<bool> shown(static_cast<std::size_t>(to - from), false);
    std::vector<std::size_t> free;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const int item = rows_[i].item;
        // When the range moves from {2, 13} to {3, 14}, the row of item 2 becomes free and takes
        // item 13; the others are not bound again.
        if (item >= from && item < to && !shown[static_cast<std::size_t>(item - from)]) {
            shown[static_cast<std::size_t>(item - from)] = true;
            // A kept row is placed again only if rowHeight has changed since it was placed.
            if (rows_[i].rect->sizeDelta.y != rowHeight) Place(*rows_[i].rect, item);
        } else {
            free.push_back(i);
        }
    }
    std::size_t nextFree = 0;
    for (int item = from; item < to; ++item) {
        if (shown[static_cast<std::size_t>(item - from)]) continue;
        if (nextFree < free.size()) {
            Bind(rows_[free[nextFree++]], item);
            continue;
        }
        RectTransform& rect = RectTransform::CreateChild(View().Content().gameObject(), "Row");
        // The row joins rows_ only after makeRow, so ItemOf returns -1 for it during that call.
        if (makeRow) makeRow(rect);
        rows_.push_back(Row{Ref<RectTransform>(rect), -1});
        Bind(rows_.back(), item);
    }
    // Rows left over wait, hidden, for a later move.
    for (; nextFree < free.size(); ++nextFree) {
        Row& row = rows_[free[nextFree]];
        // Clearing the item makes the row bind again if that same item comes back into view.
        row.item = -1;
        if (row.rect->gameObject().ActiveSelf()) row.rect->gameObject().SetActive(false);
    }
}

}  // namespace turnery::ui
