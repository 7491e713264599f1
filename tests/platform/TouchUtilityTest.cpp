// The touch utility: it reads the touches of the engine it is given (two engines alive at once
// each have their own), bounds its index, asks that engine's event system about the interface,
// and its switch hides nothing by itself.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/EventSystem.h"
#include "platform/core/TouchUtility.h"

namespace turnery {
namespace {

TEST(TouchUtility, ReadsTheTouchesOfItsEngine) {
    Engine engine;
    engine.GetInput().SetTouches(
        {Touch{3, {10.0f, 20.0f}, TouchPhase::Moved}, Touch{4, {30.0f, 40.0f}, TouchPhase::Began}});
    EXPECT_EQ(TouchUtility::TouchCount(engine), 2);
    EXPECT_EQ(TouchUtility::GetTouch(engine, 1).fingerId, 4);
    EXPECT_EQ(TouchUtility::GetTouch(engine, 1).phase, TouchPhase::Began);
    EXPECT_EQ(TouchUtility::GetTouch(engine, 0).position, Vector2(10.0f, 20.0f));
    EXPECT_THROW(TouchUtility::GetTouch(engine, 2), std::out_of_range);
    EXPECT_THROW(TouchUtility::GetTouch(engine, -1), std::out_of_range);
    EXPECT_FALSE(TouchUtility::TouchedUI(engine, 3));  // no event system: nothing is over it

    auto& events = engine.CreateObject("EventSystem").AddComponent<EventSystem>();
    events.Register({{0.0f, 0.0f}, {20.0f, 30.0f}}, {});
    EXPECT_TRUE(TouchUtility::TouchedUI(engine, 3));
    EXPECT_FALSE(TouchUtility::TouchedUI(engine, 4));
    EXPECT_FALSE(TouchUtility::TouchedUI(engine, 99));  // no such finger

    engine.GetInput().SetTouches({});
    EXPECT_EQ(TouchUtility::TouchCount(engine), 0);
    EXPECT_THROW(TouchUtility::GetTouch(engine, 0), std::out_of_range);
    EXPECT_FALSE(TouchUtility::TouchedUI(engine, 3));  // the finger lifted
}

TEST(TouchUtility, TwoEnginesAliveAtOnceEachReadTheirOwnTouches) {
    // The second engine is the one constructed last, the "current" one; the first must still
    // read its own screen, and an event system in one engine says nothing about the other.
    Engine first;
    Engine second;
    first.GetInput().SetTouches({Touch{1, {5.0f, 5.0f}, TouchPhase::Began}});
    second.GetInput().SetTouches({Touch{7, {200.0f, 300.0f}, TouchPhase::Moved},
                                  Touch{8, {5.0f, 5.0f}, TouchPhase::Stationary}});
    second.CreateObject("EventSystem")
        .AddComponent<EventSystem>()
        .Register({{0.0f, 0.0f}, {50.0f, 50.0f}}, {});

    EXPECT_EQ(TouchUtility::TouchCount(first), 1);
    EXPECT_EQ(TouchUtility::GetTouch(first, 0).fingerId, 1);
    EXPECT_THROW(TouchUtility::GetTouch(first, 1), std::out_of_range);
    EXPECT_FALSE(TouchUtility::TouchedUI(first, 1)) << "the first engine has no interface";

    EXPECT_EQ(TouchUtility::TouchCount(second), 2);
    EXPECT_EQ(TouchUtility::GetTouch(second, 0).fingerId, 7);
    EXPECT_EQ(TouchUtility::GetTouch(second, 0).position, Vector2(200.0f, 300.0f));
    EXPECT_TRUE(TouchUtility::TouchedUI(second, 8));
    EXPECT_FALSE(TouchUtility::TouchedUI(second, 1)) << "finger 1 is on the other screen";
}

class TouchUtilitySwitch : public ::testing::Test {
  protected:
    // Process-wide: put it back even when a check fails.
    void TearDown() override { TouchUtility::SetEnabled(true); }
};

TEST_F(TouchUtilitySwitch, IsOnByDefaultAndHidesNoTouchByItself) {
    EXPECT_TRUE(TouchUtility::Enabled());
    Engine engine;
    engine.CreateObject("EventSystem")
        .AddComponent<EventSystem>()
        .Register({{0.0f, 0.0f}, {50.0f, 50.0f}}, {});
    engine.GetInput().SetTouches({Touch{2, {10.0f, 10.0f}, TouchPhase::Began}});
    TouchUtility::SetEnabled(false);
    EXPECT_FALSE(TouchUtility::Enabled());
    // The consumers skip the touches; the utility still reports what is on the screen.
    EXPECT_EQ(TouchUtility::TouchCount(engine), 1);
    EXPECT_EQ(TouchUtility::GetTouch(engine, 0).fingerId, 2);
    EXPECT_TRUE(TouchUtility::TouchedUI(engine, 2));
    TouchUtility::SetEnabled(true);
    EXPECT_TRUE(TouchUtility::Enabled());
}

}  // namespace
}  // namespace turnery
