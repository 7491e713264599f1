// Toggles: a tap flips them and tells the listeners, the check mark follows, a group acts as
// radio buttons, and a drag that starts on a toggle in a scroll view scrolls instead.
#include <gtest/gtest.h>

#include <vector>

#include "UiWidgetFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"

namespace turnery::ui {
namespace {

class ToggleTest : public testing::UiWidgetTest {
  protected:
    /// A toggle of 400 × 140 reference pixels whose centre is `offset` from the canvas's.
    Toggle& Add(const char* name, Vector2 offset, GameObject* parent = nullptr) {
        Toggle& toggle = Toggle::Build(parent ? *parent : Root(), name, {400, 140}, name);
        toggle.gameObject().GetComponent<RectTransform>()->anchoredPosition = offset;
        toggle.onValueChanged.push_back([this, name](bool on) {
            changes.push_back(std::string(name) + (on ? " on" : " off"));
        });
        return toggle;
    }
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, ATapFlipsItAndTheCheckMarkFollows) {
    Toggle& toggle = Add("Pictures", {0, 0});  // screen x 170…370, y 445…515
    Frame();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(toggle.graphic->IsEnabled());
    Tap({270, 480});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(toggle.graphic->IsEnabled());
    Tap({270, 480});
    Tap({20, 20});  // elsewhere
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"Pictures on", "Pictures off"}));

    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.graphic->IsEnabled());
    toggle.interactable = false;
    Tap({270, 480});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ToggleTest, AGroupKeepsExactlyOneOn) {
    Toggle& pictures = Add("Pictures", {-250, 0});  // screen x 45…245
    Toggle& all = Add("All", {250, 0});             // screen x 295…495
    pictures.group = all.group = 1;
    pictures.SetIsOn(true);
    Frame();
    changes.clear();
    Tap({400, 480});
    EXPECT_TRUE(all.IsOn());
    EXPECT_FALSE(pictures.IsOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"Pictures off", "All on"}));
    Tap({400, 480});
    EXPECT_TRUE(all.IsOn()) << "a tap on the chosen one keeps it chosen";
}

TEST_F(ToggleTest, ADragStartingOnAToggleInAScrollViewScrolls) {
    ScrollRect& view = ScrollRect::Build(Root(), "View", {800, 1000});
    view.Content().sizeDelta = {800, 4000};
    view.inertia = false;
    RectTransform& content = view.Content();
    Toggle& toggle = Add("Pictures", {0, 0}, &content.gameObject());
    RectTransform& at = *toggle.gameObject().GetComponent<RectTransform>();
    at.anchorMin = at.anchorMax = at.pivot = Vector2(0.5f, 1.0f);  // top of the content
    Frame();                                                       // the toggle: screen y 660…730
    Drag({270, 700}, {270, 800}, 4);  // the toggle leaves the view under the finger
    EXPECT_NEAR(view.ContentPosition().y, 200.0f, 0.01f);
    EXPECT_FALSE(toggle.IsOn());
    view.SetContentPosition({0, 0});
    Frame();
    Tap({270, 700});
    EXPECT_TRUE(toggle.IsOn()) << "a tap still flips it";
}

}  // namespace
}  // namespace turnery::ui
