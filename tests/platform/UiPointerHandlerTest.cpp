// Pointer events for components: down, up and click reach the nearest object up the hierarchy
// that takes them, a drag the nearest that takes drags (heard by every handler on it, as a
// menu beside its scroll view needs), a wheel turn the nearest that takes it; a button keeps
// its own press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiWidgetFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/ScrollRect.h"

namespace turnery::ui {
namespace {

/// Notes every event as "<object>.<kind>"; takes the kinds it is told to.
class Recorder : public Component, public PointerHandler {
  public:
    std::vector<std::string>* journal = nullptr;
    bool takesPress = false, takesDrag = false, takesWheel = false;

    bool OnPointerDown(const PointerEvent&) override { return Note("down", takesPress); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }
    bool OnBeginDrag(const PointerEvent&) override { return Note("begin", takesDrag); }
    void OnDrag(const PointerEvent&) override { Note("drag"); }
    void OnEndDrag(const PointerEvent&) override { Note("end"); }
    bool OnScroll(const PointerEvent&) override { return Note("wheel", takesWheel); }

  private:
    bool Note(const char* kind, bool result = true) {
        // Offers that are declined are noted too, so the order of the offers shows.
        journal->push_back(gameObject().Name() + "." + kind + (result ? "" : "?"));
        return result;
    }
};

using Journal = std::vector<std::string>;

/// Outer (whole canvas) > Middle (the centre 800 × 1000: screen x 70…470, y 230…730) >
/// Inner (200 × 200 in its middle: screen x 220…320, y 430…530), each with a Recorder.
class PointerHandlerTest : public testing::UiWidgetTest {
  protected:
    PointerHandlerTest() {
        RectTransform& outer = RectTransform::CreateChild(Root(), "Outer");
        outer.Stretch();
        RectTransform& middle = RectTransform::CreateChild(outer.gameObject(), "Middle");
        middle.sizeDelta = {800, 1000};
        RectTransform& inner = RectTransform::CreateChild(middle.gameObject(), "Inner");
        inner.sizeDelta = {200, 200};
        for (RectTransform* rect : {&outer, &middle, &inner}) {
            Recorder& r = rect->gameObject().AddComponent<Recorder>();
            r.journal = &journal;
            recorders.push_back(&r);
        }
        Frame();
    }
    Recorder& Outer() { return *recorders[0]; }
    Recorder& Middle() { return *recorders[1]; }
    Recorder& Inner() { return *recorders[2]; }

    std::vector<Recorder*> recorders;
    Journal journal;
};

TEST_F(PointerHandlerTest, EventsGoUpToTheFirstObjectThatTakesThem) {
    Middle().takesPress = true;
    Outer().takesDrag = true;
    Middle().takesWheel = true;
    Tap({270, 480});
    EXPECT_EQ(journal, (Journal{"Inner.down?", "Middle.down", "Middle.click", "Middle.up"}));

    journal.clear();
    Drag({270, 480}, {270, 600}, 2);
    EXPECT_EQ(journal,
              (Journal{"Inner.down?", "Middle.down", "Inner.begin?", "Middle.begin?", "Outer.begin",
                       "Outer.drag", "Outer.drag", "Outer.end", "Middle.up"}))
        << "a drag is no click";

    journal.clear();
    Wheel({270, 480}, {0, 1});
    Wheel({20, 20}, {0, 1});  // over the outer object only
    EXPECT_EQ(journal, (Journal{"Inner.wheel?", "Middle.wheel", "Outer.wheel?"}));
}

TEST_F(PointerHandlerTest, EveryHandlerOnTheTakingObjectHearsTheDrag) {
    // A menu on the scroll view's object hears the same drag, wheel and press as the view.
    ScrollRect& view = ScrollRect::Build(Root(), "Levels", {800, 1000});
    view.Content().sizeDelta = {2400, 1000};
    view.vertical = false;
    view.inertia = false;
    Recorder& menu = view.gameObject().AddComponent<Recorder>();
    menu.journal = &journal;
    menu.takesPress = true;
    RectTransform& page = RectTransform::CreateChild(view.Content().gameObject(), "Page");
    page.Stretch();
    page.gameObject().AddComponent<Image>();
    Frame();
    Drag({270, 480}, {170, 480}, 2);
    // The menu declines the drag itself, but the view beside it takes it, so it hears it all.
    EXPECT_EQ(journal, (Journal{"Levels.down", "Levels.begin?", "Levels.drag", "Levels.drag",
                                "Levels.end", "Levels.up"}));
    EXPECT_NEAR(view.ContentPosition().x, -200.0f, 0.01f) << "and the view scrolled";
    journal.clear();
    Wheel({270, 480}, {0, -1});
    EXPECT_EQ(journal, Journal{"Levels.wheel?"}) << "the view took it; the menu heard it";
    EXPECT_NEAR(view.ContentPosition().x, -200.0f - view.scrollSensitivity, 0.01f);
}

TEST_F(PointerHandlerTest, AButtonKeepsItsPressAndADragOnItGoesToTheHandlerAbove) {
    Outer().takesPress = true;
    Middle().takesDrag = true;
    Button& button = Inner().gameObject().AddComponent<Button>();
    int presses = 0;
    button.AddListener([&] { ++presses; });
    Inner().gameObject().AddComponent<Image>();
    Frame();
    Tap({270, 480});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(journal, Journal{}) << "the button took the press: no handler heard down or up";
    Drag({270, 480}, {270, 600}, 2);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(journal, (Journal{"Inner.begin?", "Middle.begin", "Middle.drag", "Middle.drag",
                                "Middle.end"}));
}

}  // namespace
}  // namespace turnery::ui
