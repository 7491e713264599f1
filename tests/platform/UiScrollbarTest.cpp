// Scroll bars: where the handle sits for a value and size, a finger moving the handle, and a
// bar linked to a scroll view (value and size follow the content, the bar scrolls the view,
// the handle shrinks while the content is pulled past an end).
#include <gtest/gtest.h>

#include <vector>

#include "UiWidgetFixture.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"

namespace turnery::ui {
namespace {

/// A bar 800 × 40 reference pixels at the canvas's centre: screen x 70…470, y 470…490.
class ScrollbarTest : public testing::UiWidgetTest {
  protected:
    ScrollbarTest()
        : bar(Scrollbar::Build(Root(), "Bar", {800, 40}, ScrollbarDirection::LeftToRight)) {
        bar.onValueChanged.push_back([this](float v) { values.push_back(v); });
        Frame();
    }
    ScreenRect Handle() const { return bar.handleRect->Rect(); }

    Scrollbar& bar;
    std::vector<float> values;
};

TEST_F(ScrollbarTest, TheHandleCoversItsSizeAtItsValue) {
    struct Case {
        float value, size;
        float left, width;  // screen pixels
    };
    const Case cases[] = {{0, 0.25f, 70, 100},
                          {1, 0.25f, 370, 100},
                          {0.5f, 0.5f, 170, 200},
                          {2, 1.5f, 70, 400}};  // out of range: clamped
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        bar.SetSize(c.size);
        bar.SetValue(c.value);
        Frame();
        EXPECT_NEAR(Handle().min.x, c.left, 0.01f);
        EXPECT_NEAR(Handle().size.x, c.width, 0.01f);
        EXPECT_NEAR(Handle().size.y, 20.0f, 0.01f);
    }
    EXPECT_EQ(values, (std::vector<float>{1.0f, 0.5f, 1.0f})) << "one call per change";
}

TEST_F(ScrollbarTest, AFingerMovesTheHandleWithIt) {
    bar.SetSize(0.5f);  // the free track is 200 screen pixels
    Frame();
    Drag({170, 480}, {270, 480}, 4);
    EXPECT_NEAR(bar.Value(), 0.5f, 1e-4f) << "100 of the 200 free pixels";
    Drag({270, 480}, {600, 480}, 3);
    EXPECT_EQ(bar.Value(), 1.0f);
}

TEST_F(ScrollbarTest, ALinkedBarFollowsTheViewAndScrollsIt) {
    // Three pages side by side; the bar below the view.
    ScrollRect& view = ScrollRect::Build(Root(), "Pages", {800, 1000});
    view.vertical = false;
    view.inertia = false;
    view.Content().sizeDelta = {2400, 1000};
    view.SetHorizontalScrollbar(&bar);
    bar.gameObject().transform().SetParent(&Root().transform(), false);
    Frame();
    EXPECT_NEAR(bar.Size(), 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(bar.Value(), 0.0f);

    view.SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(bar.Value(), 0.5f, 1e-5f);
    values.clear();
    bar.SetValue(1.0f);
    EXPECT_NEAR(view.ContentPosition().x, -1600.0f, 0.01f);
    EXPECT_NEAR(view.HorizontalNormalizedPosition(), 1.0f, 1e-5f);

    // Pulled right past the first page (screen y 230…730 is the view, away from the bar):
    // the handle shrinks below a third while held, and grows back when the view springs back.
    view.SetHorizontalNormalizedPosition(0.0f);
    Drag({200, 300}, {300, 300}, 4, false);
    EXPECT_LT(bar.Size(), 1.0f / 3.0f - 0.01f);
    EXPECT_EQ(bar.Value(), 0.0f);
    Finger({300, 300}, TouchPhase::Ended);
    Idle(50);
    EXPECT_NEAR(bar.Size(), 1.0f / 3.0f, 1e-4f);

    view.SetHorizontalScrollbar(nullptr);
    bar.SetValue(0.5f);
    EXPECT_NEAR(view.HorizontalNormalizedPosition(), 0.0f, 1e-4f) << "unlinked: no effect";
}

}  // namespace
}  // namespace turnery::ui
