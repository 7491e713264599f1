// Interface widgets and touches: what the event system's hit test (and so TouchedUI) sees of
// buttons and images, presses on release inside only, non-interactable buttons, the order of
// press actions and the pressed look (tint and press-in scale).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EventSystem.h"
#include "platform/core/TouchUtility.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TouchFrames.h"

namespace turnery::ui {
namespace {

/// A 540 × 960 screen (half the reference), a canvas and an event system.
class UiInputTest : public ::testing::Test {
  protected:
    UiInputTest() {
        engine.GetInput().SetScreenSize(540, 960);
        engine.CreateObject("EventSystem").AddComponent<EventSystem>();
        GameObject& root = engine.CreateObject("Canvas");
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();
    }

    /// A button with an image, lower-left corner at reference (x, y), 200 × 200: on the
    /// screen (x / 2, y / 2) to (x / 2 + 100, y / 2 + 100).
    Button& AddButton(const char* name, Vector2 at, GameObject* parent = nullptr) {
        RectTransform& rect =
            RectTransform::CreateChild(parent ? *parent : canvas->gameObject(), name);
        rect.PlaceAt({0, 0}, {200, 200}, at);
        rect.gameObject().AddComponent<Image>();
        auto& button = rect.gameObject().AddComponent<Button>();
        button.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    void Frame(std::vector<Touch> touches = {}) {
        StepWithTouches(engine, std::move(touches), 0.02f);
    }
    void Finger(Vector2 at, TouchPhase phase) { Frame({Touch{0, at, phase}}); }
    /// Whether finger 0, put down at `at`, lies over the interface (as the game asks).
    bool TouchedAt(Vector2 at) {
        Finger(at, TouchPhase::Began);
        const bool over = TouchUtility::TouchedUI(engine, 0);
        Finger(at, TouchPhase::Canceled);
        Frame();
        return over;
    }

    Engine engine;
    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(UiInputTest, APressFiresOnReleaseInsideOnly) {
    AddButton("Next", {200, 200});  // screen 100…200 in x and y
    struct Case {
        const char* what;
        Vector2 down, up;
        TouchPhase lift;
        bool fires;
    };
    const Case cases[] = {
        {"tap inside", {150, 150}, {150, 150}, TouchPhase::Ended, true},
        {"small wobble inside", {150, 150}, {155, 146}, TouchPhase::Ended, true},
        {"slid off before lifting", {150, 150}, {250, 150}, TouchPhase::Ended, false},
        {"down outside, lifted inside", {50, 50}, {150, 150}, TouchPhase::Ended, false},
        {"cancelled inside", {150, 150}, {150, 150}, TouchPhase::Canceled, false},
    };
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        Finger(c.down, TouchPhase::Began);
        Finger(c.up, TouchPhase::Moved);
        EXPECT_TRUE(clicks.empty()) << "fired before the finger lifted";
        Finger(c.up, c.lift);
        Frame();
        EXPECT_EQ(clicks.size(), c.fires ? 1u : 0u);
    }
}

TEST_F(UiInputTest, TouchedUIIsTrueOverEveryWidgetThatTakesTouchesFromTheFirstFrame) {
    AddButton("Button", {0, 0});  // screen 0…100
    RectTransform& picture = RectTransform::CreateChild(canvas->gameObject(), "Picture");
    picture.PlaceAt({0, 0}, {200, 200}, {400, 0});  // screen 200…300 in x
    picture.gameObject().AddComponent<Image>();
    RectTransform& backdrop = RectTransform::CreateChild(canvas->gameObject(), "Backdrop");
    backdrop.PlaceAt({0, 0}, {200, 200}, {0, 400});  // screen 0…100 x, 200…300 y
    backdrop.gameObject().AddComponent<Image>().raycastTarget = false;

    // The very first frame's touch already sees the widgets built with the scene.
    Finger({50, 50}, TouchPhase::Began);
    EXPECT_TRUE(TouchUtility::TouchedUI(engine, 0));
    Finger({50, 50}, TouchPhase::Canceled);

    EXPECT_TRUE(TouchedAt({250, 50}));    // an image that takes touches
    EXPECT_FALSE(TouchedAt({50, 250}));   // an image that does not
    EXPECT_FALSE(TouchedAt({400, 400}));  // nothing there

    // A non-interactable button still hides the game under it.
    canvas->gameObject()
        .transform()
        .Find("Button")
        ->gameObject()
        .GetComponent<Button>()
        ->interactable = false;
    EXPECT_TRUE(TouchedAt({50, 50}));
}

TEST_F(UiInputTest, RegistrationsFollowActivityDestructionAndTheScreen) {
    Button& button = AddButton("Button", {200, 200});  // screen 100…200
    Frame();
    EXPECT_EQ(canvas->RegistrationCount(), 1u);
    EXPECT_TRUE(TouchedAt({150, 150}));

    button.gameObject().SetActive(false);
    EXPECT_FALSE(TouchedAt({150, 150}));
    button.gameObject().SetActive(true);
    EXPECT_TRUE(TouchedAt({150, 150}));

    // Twice the screen: the button moves to 200…400.
    engine.GetInput().SetScreenSize(1080, 1920);
    Frame();
    EXPECT_FALSE(TouchedAt({150, 150}));
    EXPECT_TRUE(TouchedAt({300, 300}));

    canvas->gameObject().SetActive(false);
    EXPECT_FALSE(TouchedAt({300, 300}));
    canvas->gameObject().SetActive(true);
    EXPECT_TRUE(TouchedAt({300, 300}));

    engine.Destroy(button.gameObject());
    Frame();
    EXPECT_FALSE(TouchedAt({300, 300}));
    EXPECT_EQ(canvas->RegistrationCount(), 0u);
}

TEST_F(UiInputTest, AButtonOverItsPanelTakesThePressWhicheverWasMadeFirst) {
    // The button is made and registered before its panel, and only then put under it:
    // hierarchy order, not the order of registration, decides which lies on top.
    Button& button = AddButton("Button", {200, 200});
    Frame();
    RectTransform& panel = RectTransform::CreateChild(canvas->gameObject(), "Panel");
    panel.Stretch();
    panel.gameObject().AddComponent<Image>();
    button.transform().SetParent(&panel.transform(), false);
    Frame();
    Finger({150, 150}, TouchPhase::Began);
    Finger({150, 150}, TouchPhase::Ended);
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

TEST_F(UiInputTest, ANonInteractableButtonLooksDimmedAndIgnoresPresses) {
    Button& button = AddButton("Reset", {200, 200});
    button.interactable = false;
    Frame();
    Finger({150, 150}, TouchPhase::Began);
    Finger({150, 150}, TouchPhase::Ended);
    button.Press();
    EXPECT_TRUE(clicks.empty());
    const Image& image = *button.gameObject().GetComponent<Image>();
    EXPECT_EQ(image.StateTint(), button.disabledColor);
    EXPECT_EQ(image.DrawColor(), image.color * button.disabledColor);

    button.interactable = true;
    Frame();
    EXPECT_EQ(image.StateTint(), button.normalColor);
    Finger({150, 150}, TouchPhase::Began);
    Finger({150, 150}, TouchPhase::Ended);
    EXPECT_EQ(clicks, std::vector<std::string>{"Reset"});
}

TEST_F(UiInputTest, AuthoredActionsRunFirstThenAddedOnesInOrder) {
    Button& button = AddButton("Tool", {0, 0});  // its listener notes "Tool"
    std::vector<std::string>& log = clicks;
    button.onClick = {[&] { log.push_back("authored 1"); }, [&] { log.push_back("authored 2"); }};
    button.AddListener([&] {
        log.push_back("added");
        // Added while pressing: runs from the next press on.
        button.AddListener([&] { log.push_back("added during the press"); });
    });
    button.Press();
    EXPECT_EQ(log, (std::vector<std::string>{"authored 1", "authored 2", "Tool", "added"}));
    EXPECT_EQ(button.ListenerCount(), 3u);

    log.clear();
    button.RemoveAllListeners();
    button.Press();
    EXPECT_EQ(log, (std::vector<std::string>{"authored 1", "authored 2"}));
}

TEST_F(UiInputTest, APressedButtonIsTintedWhileTheFingerIsHeld) {
    Button& button = AddButton("Next", {200, 200});
    const Image& image = *button.gameObject().GetComponent<Image>();
    Frame();
    EXPECT_EQ(image.StateTint(), button.normalColor);
    Finger({150, 150}, TouchPhase::Began);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image.StateTint(), button.pressedColor);
    Finger({150, 150}, TouchPhase::Stationary);
    EXPECT_EQ(image.StateTint(), button.pressedColor);
    Finger({150, 150}, TouchPhase::Ended);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(image.StateTint(), button.normalColor);

    // A finger that vanishes without lifting lets go too.
    Finger({150, 150}, TouchPhase::Began);
    EXPECT_TRUE(button.IsPressed());
    Frame();
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(UiInputTest, AHeldButtonPressesInWithItsChildrenAndSpringsBackWhenTheFingerGoes) {
    Button& button = AddButton("Next", {200, 200});  // screen 100…200, pivot lower left
    auto& rect = *button.gameObject().GetComponent<RectTransform>();
    RectTransform& icon = RectTransform::CreateChild(button.gameObject(), "Icon");
    const Image& image = *button.gameObject().GetComponent<Image>();
    Frame();
    struct Step {
        const char* what;
        Vector2 at;
        TouchPhase phase;
        bool in;
    };
    const Step steps[] = {
        {"down", {150, 150}, TouchPhase::Began, true},
        {"held", {150, 150}, TouchPhase::Stationary, true},
        {"slid off", {250, 150}, TouchPhase::Moved, false},
        {"slid back", {160, 150}, TouchPhase::Moved, true},
        {"lifted", {160, 150}, TouchPhase::Ended, false},
        {"down again", {150, 150}, TouchPhase::Began, true},
        {"cancelled", {150, 150}, TouchPhase::Canceled, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Finger(step.at, step.phase);
        const Vector2 expected(step.in ? button.pressedScale : 1.0f);
        EXPECT_EQ(rect.scale, expected);
        EXPECT_EQ(icon.AccumulatedScale(), expected);
        EXPECT_EQ(button.LooksPressed(), step.in);
        EXPECT_EQ(image.StateTint(), step.in ? button.pressedColor : button.normalColor);
    }
    EXPECT_FLOAT_EQ(button.pressedScale, 0.92f);

    // An authored scale is the one it springs back to.
    rect.scale = Vector2(1.5f);
    Finger({150, 150}, TouchPhase::Began);
    EXPECT_EQ(rect.scale, Vector2(1.5f * button.pressedScale));
    Finger({150, 150}, TouchPhase::Ended);
    EXPECT_EQ(rect.scale, Vector2(1.5f));
}

TEST_F(UiInputTest, APressedInButtonStillTakesAFingerLiftedNearItsEdge) {
    Button& button = AddButton("Next", {200, 200});  // at rest 100…200; pressed in 100…192
    Frame();
    Finger({197, 197}, TouchPhase::Began);
    ASSERT_TRUE(button.LooksPressed());
    Finger({197, 197}, TouchPhase::Stationary);
    EXPECT_TRUE(button.LooksPressed()) << "the finger over the resting rectangle keeps it in";
    Finger({197, 197}, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"Next"});
    EXPECT_TRUE(TouchedAt({197, 197}));
}

TEST_F(UiInputTest, ANonInteractableButtonNeverPressesIn) {
    Button& button = AddButton("Reset", {200, 200});
    button.interactable = false;
    auto& rect = *button.gameObject().GetComponent<RectTransform>();
    Frame();
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Ended}) {
        Finger({150, 150}, phase);
        EXPECT_EQ(rect.scale, Vector2(1.0f)) << static_cast<int>(phase);
        EXPECT_FALSE(button.LooksPressed());
    }
    // Made non-interactable while held: it springs back at once.
    button.interactable = true;
    Finger({150, 150}, TouchPhase::Began);
    ASSERT_EQ(rect.scale, Vector2(button.pressedScale));
    button.interactable = false;
    Finger({150, 150}, TouchPhase::Stationary);
    EXPECT_EQ(rect.scale, Vector2(1.0f));
    Finger({150, 150}, TouchPhase::Ended);
}

}  // namespace
}  // namespace turnery::ui
