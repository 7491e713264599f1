// The virtualised list: only the rows in view exist, rows are recycled as the list scrolls
// and always show their own item where it belongs, and taps on a recycled row reach the item
// it shows now.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "UiWidgetFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace turnery::ui {
namespace {

/// A list of 800 × 1000 reference pixels (screen x 70…470, y 230…730) with rows 100 tall,
/// each a button with a text that reads "Item " + its item.
class ListViewTest : public testing::UiWidgetTest {
  protected:
    ListViewTest() : list(ListView::Build(Root(), "Files", {800, 1000}, 100)) {
        list.makeRow = [this](RectTransform& row) {
            ++made;
            row.gameObject().AddComponent<Image>();
            auto& button = row.gameObject().AddComponent<Button>();
            const Ref<RectTransform> at(row);
            button.AddListener([this, at] {
                tapped.push_back(at->gameObject().GetComponentInChildren<Text>()->text);
                tappedItems.push_back(list.ItemOf(*at));
            });
            RectTransform& label = RectTransform::CreateChild(row.gameObject(), "Label");
            label.Stretch();
            label.gameObject().AddComponent<Text>();
        };
        list.bindRow = [this](RectTransform& row, int item) {
            ++binds;
            row.gameObject().GetComponentInChildren<Text>()->text = "Item " + std::to_string(item);
        };
    }

    ScrollRect& View() { return *list.gameObject().GetComponent<ScrollRect>(); }

    /// Every shown row reads its own item and sits at item × 100 below the content's top;
    /// exactly the items in the visible range are shown, once each.
    void ExpectRowsMatchTheView() {
        const auto [from, to] = list.VisibleRange();
        const ScreenRect top = View().Content().ReferenceRect();
        std::set<int> shown;
        for (std::size_t i = 0; i < View().Content().transform().ChildCount(); ++i) {
            GameObject& row = View().Content().transform().Child(i).gameObject();
            if (!row.IsActive()) continue;
            const std::string text = row.GetComponentInChildren<Text>()->text;
            const int item = std::stoi(text.substr(5));
            EXPECT_TRUE(shown.insert(item).second) << "item " << item << " shown twice";
            const ScreenRect rect = row.GetComponent<RectTransform>()->ReferenceRect();
            EXPECT_NEAR(top.min.y + top.size.y - (rect.min.y + rect.size.y), item * 100.0f, 0.5f)
                << text;
            EXPECT_EQ(list.RowFor(item), row.GetComponent<RectTransform>());
        }
        EXPECT_EQ(static_cast<int>(shown.size()), to - from);
        if (!shown.empty()) {
            EXPECT_EQ(*shown.begin(), from);
            EXPECT_EQ(*shown.rbegin(), to - 1);
        }
    }

    ListView& list;
    int made = 0;
    int binds = 0;
    std::vector<std::string> tapped;
    std::vector<int> tappedItems;
};

TEST_F(ListViewTest, TenThousandItemsBuildOnlyTheRowsInView) {
    list.SetItemCount(10000);
    Frame();
    EXPECT_EQ(View().Content().sizeDelta.y, 1000000.0f);
    EXPECT_EQ(list.VisibleRange(), (std::pair<int, int>{0, 11}));
    EXPECT_LE(list.BuiltRowCount(), 11u);
    EXPECT_EQ(made, static_cast<int>(list.BuiltRowCount()));
    ExpectRowsMatchTheView();

    // Scroll through the whole list in steps of all sizes: rows are recycled, never added.
    const std::size_t built = list.BuiltRowCount();
    for (const float at : {0.5f, 0.25f, 1.0f, 0.001f, 0.3333f, 0.0f}) {
        SCOPED_TRACE(at);
        View().SetVerticalNormalizedPosition(at);
        ExpectRowsMatchTheView();
    }
    EXPECT_EQ(list.BuiltRowCount(), built);
    EXPECT_EQ(list.VisibleRange().second, 10000) << "the bottom shows the last item";

    // A small move rebinds only the rows that came into view.
    View().SetVerticalNormalizedPosition(0.5f);
    binds = 0;
    View().SetContentPosition(View().ContentPosition() + Vector2(0, 250));
    EXPECT_LE(binds, 3);
    ExpectRowsMatchTheView();
}

TEST_F(ListViewTest, AFlingKeepsTheRowsInStepFrameByFrame) {
    list.SetItemCount(10000);
    Frame();
    Drag({270, 300}, {270, 600}, 3);
    for (int i = 0; i < 30; ++i) {
        Frame();
        ExpectRowsMatchTheView();
    }
    EXPECT_GT(list.VisibleRange().first, 10);
}

TEST_F(ListViewTest, ChangingTheCountResizesAndRebindsTheRows) {
    list.SetItemCount(10000);
    list.ScrollTo(5000);
    EXPECT_EQ(list.VisibleRange().first, 5000);
    ExpectRowsMatchTheView();

    // Fewer items than the view holds: the content shrinks back into bounds over a few frames,
    // the rows left over hide.
    list.SetItemCount(3);
    Idle(40);
    EXPECT_EQ(list.VisibleRange(), (std::pair<int, int>{0, 3}));
    ExpectRowsMatchTheView();
    list.SetItemCount(0);
    ExpectRowsMatchTheView();
    EXPECT_EQ(list.VisibleRange(), (std::pair<int, int>{0, 0}));

    list.SetItemCount(20);
    list.ScrollTo(1000);  // past the end: as far as the content goes
    EXPECT_EQ(list.VisibleRange(), (std::pair<int, int>{10, 20}));
    ExpectRowsMatchTheView();
}

TEST_F(ListViewTest, ATapOnARecycledRowReachesTheItemItShowsNow) {
    list.SetItemCount(10000);
    View().inertia = false;
    list.ScrollTo(777);
    Frame();
    Tap({270, 730 - 25});  // the top row (rows are 50 screen pixels tall)
    Tap({270, 730 - 75});  // the next one
    EXPECT_EQ(tapped, (std::vector<std::string>{"Item 777", "Item 778"}));
    EXPECT_EQ(tappedItems, (std::vector<int>{777, 778}));
    list.ScrollTo(20);
    Frame();
    Tap({270, 730 - 25});
    EXPECT_EQ(tappedItems.back(), 20) << "the same rows, recycled, answer their new items";
    EXPECT_EQ(tapped.back(), "Item 20");
}

}  // namespace
}  // namespace turnery::ui
