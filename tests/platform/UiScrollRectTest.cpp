// The scroll view: drags along the enabled axes, the glide after a release (inertia,
// deceleration, the switch), the bounds (elastic, clamped, unrestricted), the normalised
// position and its callback, the scroll wheel, taps and drags on buttons in the content, and
// the viewport's clipping of drawing and of touches.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiWidgetFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiDrawList.h"

namespace turnery::ui {
namespace {

/// A view of 800 × 1000 reference pixels in the middle of the canvas (screen x 70…470,
/// y 230…730) over a content of 800 × 4000 pinned at the viewport's top.
class ScrollRectTest : public testing::UiWidgetTest {
  protected:
    ScrollRectTest() : view(ScrollRect::Build(Root(), "View", {800, 1000})) {
        view.Content().sizeDelta = {800, 4000};
        view.onValueChanged.push_back([this](Vector2 at) { changes.push_back(at); });
        Frame();
    }

    /// A button in the content, `fromTop` reference pixels below the content's top.
    Button& AddButton(const std::string& name, float fromTop) {
        RectTransform& rect = RectTransform::CreateChild(view.Content().gameObject(), name);
        rect.anchorMin = rect.anchorMax = rect.pivot = Vector2(0.5f, 1.0f);
        rect.sizeDelta = {400, 200};
        rect.anchoredPosition = {0, -fromTop};
        rect.gameObject().AddComponent<Image>();
        auto& button = rect.gameObject().AddComponent<Button>();
        button.AddListener([this, name] { presses.push_back(name); });
        return button;
    }

    Vector2 Position() const { return view.ContentPosition(); }

    ScrollRect& view;
    std::vector<Vector2> changes;
    std::vector<std::string> presses;
};

TEST_F(ScrollRectTest, ADragMovesTheContentAlongTheEnabledAxesOnly) {
    struct Case {
        const char* what;
        bool horizontal, vertical;
        Vector2 content;     // content size
        Vector2 fingerMove;  // screen pixels
        Vector2 moved;       // expected content move, reference pixels
    };
    const Case cases[] = {
        {"vertical view, diagonal drag", false, true, {800, 4000}, {60, 100}, {0, 200}},
        {"horizontal view, diagonal drag", true, false, {4000, 1000}, {-100, 60}, {-200, 0}},
        {"both axes", true, true, {4000, 4000}, {-50, 100}, {-100, 200}},
        {"neither axis", false, false, {4000, 4000}, {-50, 100}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.horizontal = c.horizontal;
        view.vertical = c.vertical;
        view.inertia = false;
        view.Content().sizeDelta = c.content;
        view.SetContentPosition({0, 0});
        Frame();
        Drag({270, 400}, Vector2(270, 400) + c.fingerMove, 5, false);
        EXPECT_NEAR(Position().x, c.moved.x, 0.01f);
        EXPECT_NEAR(Position().y, c.moved.y, 0.01f);
        EXPECT_EQ(view.IsDragging(), c.horizontal || c.vertical);
        Finger(Vector2(270, 400) + c.fingerMove, TouchPhase::Ended);
        Idle(2);
        EXPECT_FALSE(view.IsDragging());
        EXPECT_NEAR(Position().y, c.moved.y, 0.01f) << "without inertia it stays where let go";
    }
}

TEST_F(ScrollRectTest, AfterAFlingTheContentGlidesSlowerAndSlowerThenStops) {
    Drag({270, 300}, {270, 500}, 4);  // 400 reference pixels in 5 frames: a fast flick
    const float released = Position().y;
    const float speed = view.Velocity().y;
    ASSERT_GT(speed, 1000.0f) << "the drag's velocity is measured";
    float last = released;
    float lastSpeed = speed;
    int frames = 0;
    while (view.Velocity().y != 0.0f && frames < 1000) {
        Frame();
        ++frames;
        EXPECT_GT(Position().y, last - 1e-3f) << "frame " << frames;
        EXPECT_LE(view.Velocity().y, lastSpeed) << "frame " << frames;
        last = Position().y;
        lastSpeed = view.Velocity().y;
    }
    EXPECT_GT(frames, 10) << "it glided";
    EXPECT_LT(frames, 1000) << "and came to rest";
    EXPECT_GT(Position().y, released + 100.0f);
    EXPECT_EQ(view.OutOfBounds(), Vector2(0.0f));
}

TEST_F(ScrollRectTest, InertiaOffStopsTheContentWhereTheFingerLifts) {
    view.inertia = false;
    Drag({270, 300}, {270, 500}, 4);
    const float released = Position().y;
    Idle(20);
    EXPECT_EQ(Position().y, released);
    EXPECT_EQ(view.Velocity(), Vector2(0.0f));
}

TEST_F(ScrollRectTest, TheDecelerationRateIsTheVelocityKeptPerSecond) {
    for (const float rate : {0.135f, 0.5f, 0.9f}) {
        SCOPED_TRACE(rate);
        view.decelerationRate = rate;
        view.SetContentPosition({0, 1000});  // room to glide either way
        view.SetVelocity({0, 400});
        Idle(50);  // one second
        EXPECT_NEAR(view.Velocity().y, 400.0f * rate, 400.0f * rate * 1e-3f);
        view.StopMovement();
    }
}

TEST_F(ScrollRectTest, ATouchOnTheViewStopsAGlide) {
    view.SetContentPosition({0, 1000});
    view.SetVelocity({0, 3000});
    Frame();
    Finger({270, 400}, TouchPhase::Began);
    EXPECT_EQ(view.Velocity(), Vector2(0.0f));
    const float held = Position().y;
    Finger({270, 400}, TouchPhase::Stationary);
    EXPECT_EQ(Position().y, held);
}

TEST_F(ScrollRectTest, PullingPastTheTopGivesOrNotByMovementType) {
    // The content starts at its top bound; the finger pulls it down 300 reference pixels.
    struct Case {
        MovementType type;
        bool givesLessThanTheFinger, pastTheBoundWhilePulled, backInBoundsAfter;
    };
    const Case cases[] = {
        {MovementType::Elastic, true, true, true},
        {MovementType::Clamped, true, false, true},
        {MovementType::Unrestricted, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        view.movementType = c.type;
        view.SetContentPosition({0, 0});
        view.StopMovement();
        Frame();
        Drag({270, 500}, {270, 350}, 5, false);
        const float pulled = -Position().y;  // how far below its top bound
        EXPECT_EQ(pulled < 299.0f, c.givesLessThanTheFinger) << pulled;
        EXPECT_EQ(pulled > 0.5f, c.pastTheBoundWhilePulled) << pulled;
        EXPECT_EQ(view.OutOfBounds().y != 0.0f, c.pastTheBoundWhilePulled);
        Finger({270, 350}, TouchPhase::Ended);
        Idle(50);
        EXPECT_EQ(std::abs(Position().y) < 0.5f, c.backInBoundsAfter) << Position().y;
    }
}

TEST_F(ScrollRectTest, AGlideIntoTheEndSpringsBackWhenElastic) {
    view.SetContentPosition({0, 2900});  // 100 from the bottom bound (4000 - 1000)
    view.SetVelocity({0, 4000});
    float furthest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Frame();
        furthest = std::max(furthest, Position().y);
    }
    EXPECT_GT(furthest, 3000.5f) << "it ran past the end";
    EXPECT_NEAR(Position().y, 3000.0f, 0.5f) << "and came back";
}

TEST_F(ScrollRectTest, NormalisedPositionRunsOverTheMovableRangeAndReportsEveryChange) {
    struct Case {
        Vector2 normalised;
        float contentY;  // anchoredPosition.y: how far the content is scrolled down
    };
    const Case cases[] = {{{0, 0}, 3000}, {{0, 0.5f}, 1500}, {{0, 0.9f}, 300}, {{0, 1}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normalised.y);
        changes.clear();
        view.SetNormalizedPosition(c.normalised);
        EXPECT_NEAR(Position().y, c.contentY, 0.01f);
        EXPECT_NEAR(view.VerticalNormalizedPosition(), c.normalised.y, 1e-5f);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_NEAR(changes[0].y, c.normalised.y, 1e-5f);
    }
    changes.clear();
    view.SetVerticalNormalizedPosition(view.VerticalNormalizedPosition());
    EXPECT_TRUE(changes.empty()) << "no move, no call";

    // Sideways: content twice the view's width.
    view.Content().sizeDelta = {1600, 4000};
    view.SetHorizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(Position().x, -800.0f, 0.01f);
    EXPECT_NEAR(view.HorizontalNormalizedPosition(), 1.0f, 1e-5f);
    // A content no wider than the view cannot move: x reads 0.
    view.Content().sizeDelta = {800, 4000};
    view.SetContentPosition({0, 0});
    EXPECT_EQ(view.HorizontalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, TheWheelScrollsTheViewUnderThePointerOnly) {
    ScrollRect& other = ScrollRect::Build(Root(), "Other", {200, 200});
    other.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, 800};  // above
    other.Content().sizeDelta = {200, 2000};
    Frame();
    Wheel({270, 400}, {0, -2});  // two notches towards the user: further down the list
    EXPECT_NEAR(Position().y, 2 * view.scrollSensitivity, 0.01f);
    EXPECT_EQ(other.ContentPosition().y, 0.0f);
    Wheel({270, 400}, {0, 5});  // back up, and not past the top
    EXPECT_EQ(Position().y, 0.0f);
    Wheel({20, 20}, {0, -2});  // over nothing
    EXPECT_EQ(Position().y, 0.0f);
    Wheel({270, 880}, {0, -1});  // over the other view (screen y 830…930)
    EXPECT_EQ(Position().y, 0.0f);
    EXPECT_NEAR(other.ContentPosition().y, other.scrollSensitivity, 0.01f);
}

TEST_F(ScrollRectTest, AButtonInTheContentTakesTapsButADragOnItScrolls) {
    Button& button = AddButton("Open", 100);  // screen x 170…370, y 580…680
    Frame();
    Tap({270, 630});
    EXPECT_EQ(presses, std::vector<std::string>{"Open"});

    presses.clear();
    Drag({270, 630}, {270, 700}, 2, false);
    EXPECT_NEAR(Position().y, 140.0f, 0.01f) << "the drag scrolled";
    EXPECT_FALSE(button.IsPressed());
    EXPECT_FALSE(button.LooksPressed()) << "the button let go when the drag began";
    Finger({270, 700}, TouchPhase::Ended);
    Frame();
    EXPECT_TRUE(presses.empty());

    // After scrolling, the button is found where it moved to.
    view.inertia = false;
    Frame();
    Tap({270, 630 + 70});
    EXPECT_EQ(presses, std::vector<std::string>{"Open"});
}

TEST_F(ScrollRectTest, ARowOfPagesInsideTheListTakesSidewaysDragsAndLeavesTheOthers) {
    view.inertia = false;
    ScrollRect& pages = ScrollRect::Build(view.Content().gameObject(), "Pages", {800, 400});
    RectTransform& at = *pages.gameObject().GetComponent<RectTransform>();
    at.anchorMin = at.anchorMax = at.pivot = Vector2(0.5f, 1.0f);  // screen y 530…730
    pages.vertical = false;
    pages.inertia = false;
    pages.Content().sizeDelta = {2400, 400};
    Frame();
    Drag({270, 600}, {170, 610}, 4);  // mostly sideways
    EXPECT_NEAR(pages.ContentPosition().x, -200.0f, 0.01f);
    EXPECT_EQ(Position().y, 0.0f);
    Drag({270, 600}, {260, 650}, 4);  // mostly upwards
    EXPECT_NEAR(pages.ContentPosition().x, -200.0f, 0.01f);
    EXPECT_NEAR(Position().y, 100.0f, 0.01f) << "the list took it";
}

TEST_F(ScrollRectTest, ContentOutsideTheViewportIsNeitherDrawnNorTouchable) {
    Button& inside = AddButton("Inside", 100);
    Button& half = AddButton("Half", 900);  // reference 900…1100 below the top: cut at 1000
    Button& outside = AddButton("Outside", 1500);
    Frame();
    UiDrawList list;
    canvas->BuildDrawList(list);
    const ScreenRect port = view.Viewport().Rect();
    ASSERT_EQ(list.QuadCount(), 2u) << "the button wholly outside draws nothing";
    for (std::size_t q = 0; q < list.QuadCount(); ++q) {
        for (int corner = 0; corner < 4; ++corner) {
            const Vector2 p = list.Vertices()[q * 4 + corner].position;
            EXPECT_GE(p.y, port.min.y - 1e-3f);
            EXPECT_LE(p.y, port.min.y + port.size.y + 1e-3f);
        }
    }
    // The half-shown button's quad is cut to its upper half, and so is its picture.
    const ScreenRect halfRect = half.TouchRect();
    const UiVertex& lowerLeft = list.Vertices()[4];
    EXPECT_NEAR(lowerLeft.position.y, halfRect.min.y + halfRect.size.y / 2, 1e-3f);
    EXPECT_NEAR(lowerLeft.uv.y, 0.5f, 1e-4f);

    const auto& events = *engine.FindObjectOfType<EventSystem>();
    const Vector2 centre = [](const ScreenRect& r) {
        return r.min + r.size * 0.5f;
    }(inside.TouchRect());
    EXPECT_TRUE(events.IsOverInterface(centre));
    // Below the viewport the half-shown and hidden buttons take no touch (nothing else there).
    const Vector2 belowPort(270, port.min.y - 20);
    EXPECT_FALSE(events.IsOverInterface(belowPort));
    Tap({270, halfRect.min.y + 10});
    EXPECT_TRUE(presses.empty());
    (void)outside;
}

TEST_F(ScrollRectTest, AViewWithoutContentSaysWhichObject) {
    ScrollRect& bare = Root().AddComponent<ScrollRect>();
    try {
        bare.Content();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("'Canvas'"), std::string::npos) << e.what();
    }
    Frame();  // and it does nothing every frame rather than fail
}

}  // namespace
}  // namespace turnery::ui
