#pragma once
// ListView: a vertical list of many equal rows on a ScrollRect, of which only the visible
// ones exist.
//
// The list sets the content's height to itemCount × rowHeight and keeps a small pool of row
// objects under the content: just enough to cover the viewport (plus one). When the content
// moves, rows that leave the view are recycled for the items that come in, and `bindRow` is
// called to show the new item in them, so 10,000 items cost no more than a screenful. Each
// row is a RectTransform, the content's full width and rowHeight tall, placed at its item's
// place; `makeRow` builds a row's children once when the row is made.
//
//   ListView& list = ListView::Build(canvasObject, "Files", {1000, 1200}, 120);
//   list.makeRow = [](RectTransform& row) { /* add an Image, a Text, a Button */ };
//   list.bindRow = [&](RectTransform& row, int item) {
//       row.gameObject().GetComponentInChildren<Text>()->text = names[item];
//   };
//   list.SetItemCount(static_cast<int>(names.size()));
//   // in makeRow: button.AddListener([&list, &row] { Pick(list.ItemOf(row)); });

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace turnery::ui {

class RectTransform;
class ScrollRect;

class ListView : public Component {
  public:
    /// Builds a new row's children (called once per row object made).
    using MakeRow = std::function<void(RectTransform& row)>;
    /// Shows item `item` (0-based) in `row` (called whenever a row takes a new item).
    using BindRow = std::function<void(RectTransform& row, int item)>;

    /// Height of every row, reference pixels (positive).
    float rowHeight = 120.0f;
    /// Builds a row's children; may be empty (bare rows).
    MakeRow makeRow;
    /// Fills a row for its item; may be empty.
    BindRow bindRow;

    /// Makes a list under `parent`: a vertical ScrollRect (ScrollRect::Build, the content
    /// stretched to the viewport's width) with the ListView on the same object.
    static ListView& Build(GameObject& parent, std::string name, Vector2 size, float rowHeight);

    /// Number of items.
    int ItemCount() const { return itemCount_; }
    /// Sets the number of items (negative counts as 0), resizes the content and rebinds
    /// every shown row.
    void SetItemCount(int count);
    /// Rebinds every shown row (the items' data changed).
    void Refresh();
    /// Scrolls so that item `item` (clamped to the items) is the top row, as far as the
    /// content allows.
    void ScrollTo(int item);
    /// The first and one past the last item shown now.
    std::pair<int, int> VisibleRange();
    /// Row objects made so far (shown or waiting in the pool).
    std::size_t BuiltRowCount() const { return rows_.size(); }
    /// The row showing `item`, or none when that item is not shown.
    RectTransform* RowFor(int item) const;
    /// The item a row shows now, or -1 (a row waiting in the pool, or not this list's): what a
    /// button in a recycled row asks when it is pressed.
    int ItemOf(const RectTransform& row) const;
    /// Binds the rows the view needs now (done on every move of the content; for callers
    /// that changed the view's size).
    void UpdateRows();

  private:
    struct Row {
        Ref<RectTransform> rect;
        int item = -1;
    };
    /// The ScrollRect on this object, followed from its first use; throws std::logic_error
    /// naming the object when there is none.
    ScrollRect& View();
    void Place(RectTransform& row, int item) const;
    void Bind(Row& row, int item);

    Ref<ScrollRect> view_;
    std::vector<Row> rows_;
    int itemCount_ = 0;
};

}  // namespace turnery::ui
