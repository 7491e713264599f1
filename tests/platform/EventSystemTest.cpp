// The interface event system: which element a finger lands on, presses against drags, the
// events' positions, and the hit test it installs for the rest of the game.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EventSystem.h"
#include "support/TouchFrames.h"

namespace turnery {
namespace {

/// An event system with a journal of every event as "<element>.<kind>".
class EventSystemTest : public ::testing::Test {
  protected:
    // The members below are initialised before this body runs, so the engine already exists here.
    // The engine owns the component; the pointer is good only while its object lives.
    EventSystemTest() { events = &engine.CreateObject("EventSystem").AddComponent<EventSystem>(); }

    // Returns the id that Register hands out, which later calls use to move or remove the element.
    // The rectangle is a lower-left corner and a size: {{50, 50}, {100, 100}} reaches from 50 to
    // 150 on both axes.
    int Add(const std::string& tag, ScreenRect rect) {
        // The tag is captured by value because the handlers stay registered after Add has
        // returned; the kind can stay a pointer since each one is a string literal.
        auto note = [this, tag](const char* kind) {
            return [this, tag, kind](const PointerEvent& e) {
                journal.push_back(tag + "." + kind);
                last = e;
            };
        };
        // The handlers are filled by position, so their order must match the declaration order in
        // Handlers. Those not given, such as the wheel handler, stay empty.
        return events->Register(rect, {note("press"), note("begin"), note("drag"), note("end")});
    }

    // The list is the complete set of contacts for one step: a finger left out of it counts as
    // lost, not as resting.
    void Frame(std::vector<Touch> touches) {
        StepWithTouches(engine, std::move(touches), 0.02f);
    }
    // Successive calls with the same id describe one finger, so a gesture is a run of calls from
    // Began to Ended or Canceled.
    void Finger(Vector2 at, TouchPhase phase, int id = 0) { Frame({Touch{id, at, phase}}); }

    Engine engine;
    EventSystem* events = nullptr;
    std::vector<std::string> journal;
    // Copy of the newest event journalled through Add, whichever element got it. Clearing the
    // journal does not reset it.
    PointerEvent last;
};

using Journal = std::vector<std::string>;

TEST_F(EventSystemTest, ATapIsAPressOfTheTopmostElementUnderIt) {
    Add("below", {{0, 0}, {100, 100}});
    Add("above", {{50, 50}, {100, 100}});
    // (75, 75) lies in both rectangles; at equal depth the element registered later wins.
    Finger({75, 75}, TouchPhase::Began);
    Finger({78, 74}, TouchPhase::Moved);  // within the drag threshold
    Finger({78, 74}, TouchPhase::Ended);
    EXPECT_EQ(journal, Journal{"above.press"});
    EXPECT_EQ(last.pressPosition, Vector2(75, 75));
    EXPECT_EQ(last.position, Vector2(78, 74));

    journal.clear();
    Finger({20, 20}, TouchPhase::Began);
    Finger({20, 20}, TouchPhase::Ended);
    EXPECT_EQ(journal, Journal{"below.press"});
}

TEST_F(EventSystemTest, PressNeedsTheFingerToLiftInsideAndNotCancelled) {
    struct Case {
        const char* what;
        Vector2 liftAt;
        TouchPhase liftPhase;
        Journal expected;
    };
    // The finger goes down at (10, 10). Lifting at (15, 15) is about 7 px away and still a press;
    // (25, 10) is 15 px away and a drag. That last movement arrives with the lifting touch itself,
    // so begin, drag and end all come from one frame.
    const Case cases[] = {
        {"inside", {15, 15}, TouchPhase::Ended, {"button.press"}},
        {"cancelled", {15, 15}, TouchPhase::Canceled, {}},
        // Past the threshold on the way out: a drag, not a press.
        {"slid off and lifted",
         {25, 10},
         TouchPhase::Ended,
         {"button.begin", "button.drag", "button.end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        // Removes the previous case's button, so that each case runs against exactly one element.
        events->Clear();
        Add("button", {{0, 0}, {20, 20}});
        Finger({10, 10}, TouchPhase::Began);
        Finger({12, 10}, TouchPhase::Moved);
        Finger(c.liftAt, c.liftPhase);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(EventSystemTest, ADragReportsBeginMovesAndEndWithThePressPosition) {
    Add("slider", {{0, 0}, {200, 50}});
    Finger({10, 10}, TouchPhase::Began);
    Finger({15, 10}, TouchPhase::Moved);  // 5 px: not a drag yet
    EXPECT_TRUE(journal.empty());
    // The move that crosses the threshold sends both begin and drag. Its delta counts from the
    // finger's previous position, 40 - 15 = 25, not from the press at 10.
    Finger({40, 10}, TouchPhase::Moved);
    EXPECT_EQ(journal, (Journal{"slider.begin", "slider.drag"}));
    EXPECT_EQ(last.delta, Vector2(25, 0));
    Finger({40, 10}, TouchPhase::Stationary);  // no movement, no drag event
    Finger({300, 80}, TouchPhase::Moved);      // outside the element: still its drag
    Finger({300, 80}, TouchPhase::Ended);
    EXPECT_EQ(journal, (Journal{"slider.begin", "slider.drag", "slider.drag", "slider.end"}));
    EXPECT_EQ(last.pressPosition, Vector2(10, 10));
    EXPECT_EQ(last.position, Vector2(300, 80));
}

TEST_F(EventSystemTest, TouchesOutsideEveryElementSendNothing) {
    Add("button", {{0, 0}, {20, 20}});
    // The element is chosen when the finger goes down, and this one goes down over nothing.
    Finger({50, 50}, TouchPhase::Began);
    Finger({10, 10}, TouchPhase::Moved);  // sliding onto it later does not capture it
    Finger({10, 10}, TouchPhase::Ended);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventSystemTest, EachFingerKeepsItsOwnElement) {
    Add("left", {{0, 0}, {100, 100}});
    Add("right", {{200, 0}, {100, 100}});
    // Finger 2 then moves 30 px in the same frame in which finger 1 lifts. The expected journal
    // also fixes the order within that frame: finger 1's press precedes finger 2's drag.
    Frame({Touch{1, {50, 50}, TouchPhase::Began}, Touch{2, {250, 50}, TouchPhase::Began}});
    Frame({Touch{1, {50, 50}, TouchPhase::Ended}, Touch{2, {280, 50}, TouchPhase::Moved}});
    Frame({Touch{2, {280, 50}, TouchPhase::Ended}});
    EXPECT_EQ(journal, (Journal{"left.press", "right.begin", "right.drag", "right.end"}));
}

TEST_F(EventSystemTest, AFingerThatVanishesEndsItsDrag) {
    Add("slider", {{0, 0}, {200, 50}});
    Finger({10, 10}, TouchPhase::Began);
    Finger({60, 10}, TouchPhase::Moved);
    Frame({});  // the backend lost the finger without an ended phase
    EXPECT_EQ(journal, (Journal{"slider.begin", "slider.drag", "slider.end"}));
    // With no touch left to read, the end event carries the last position known for the finger.
    EXPECT_EQ(last.position, Vector2(60, 10));
}

TEST_F(EventSystemTest, AHandlerMayRemoveElements) {
    // Captured by reference, since the handler is written before the second element has its id.
    int other = 0;
    const int self = events->Register({{0, 0}, {20, 20}}, {.onPress = [&](const PointerEvent&) {
                                          events->Unregister(other);
                                          // The handler goes on to use its captures after removing
                                          // itself, so the event system must keep the running
                                          // callable alive until it returns.
                                          events->Unregister(self);
                                          journal.push_back("removed");
                                      }});
    other = Add("other", {{0, 0}, {20, 20}});
    // "other" is on top and would take the press; make it lie elsewhere.
    events->SetRect(other, {{100, 100}, {20, 20}});
    Finger({10, 10}, TouchPhase::Began);
    Finger({10, 10}, TouchPhase::Ended);
    EXPECT_EQ(journal, Journal{"removed"});
    EXPECT_EQ(events->ElementCount(), 0u);
    EXPECT_THROW(events->SetRect(other, {}), std::out_of_range);
}

TEST_F(EventSystemTest, AnUnregisteredElementHearsNoMoreOfItsFinger) {
    const int id = Add("slider", {{0, 0}, {200, 50}});
    Finger({10, 10}, TouchPhase::Began);
    Finger({60, 10}, TouchPhase::Moved);
    // Removal in the middle of a drag drops the finger silently: not even an end event follows.
    events->Unregister(id);
    Finger({90, 10}, TouchPhase::Moved);
    Finger({90, 10}, TouchPhase::Ended);
    EXPECT_EQ(journal, (Journal{"slider.begin", "slider.drag"}));
}

TEST_F(EventSystemTest, AnswersTheEnginesInterfaceHitTestWhileEnabled) {
    Add("button", {{10, 10}, {20, 20}});
    // No step follows: the hit test must answer from the current touches when asked, not from a
    // result stored during a frame.
    engine.GetInput().SetTouches(
        {Touch{4, {10, 10}, TouchPhase::Began}, Touch{5, {30, 30}, TouchPhase::Began}});
    EXPECT_TRUE(engine.GetInput().IsFingerOverInterface(4));   // lower-left corner is inside
    EXPECT_FALSE(engine.GetInput().IsFingerOverInterface(5));  // upper-right corner is not
    EXPECT_TRUE(events->IsOverInterface({29.5f, 29.5f}));

    // The touches are unchanged, so the differing answers come from the hit test being withdrawn
    // on disable and installed again on enable.
    events->gameObject().SetActive(false);
    EXPECT_FALSE(engine.GetInput().IsFingerOverInterface(4));
    events->gameObject().SetActive(true);
    EXPECT_TRUE(engine.GetInput().IsFingerOverInterface(4));
}

TEST_F(EventSystemTest, ASystemStoppedByAThrowingHandlerTakesItsHitTestWithItWhenDestroyed) {
    // The exception stops the event system's component; its disable hook no longer runs, so
    // the hit test it installed must still go when the system is destroyed.
    events->Register({{0, 0}, {20, 20}}, {.onPress = [](const PointerEvent&) {
                         throw std::runtime_error("handler failed");
                     }});
    Finger({10, 10}, TouchPhase::Began);
    // The press is sent on lifting, so the handler throws during this frame.
    Finger({10, 10}, TouchPhase::Ended);
    ASSERT_TRUE(events->HasFailed());
    engine.Destroy(events->gameObject());
    // Destroy is deferred to the end of a frame, so the system is gone only after this step.
    engine.Step(0.02f);
    engine.GetInput().SetTouches({Touch{0, {10, 10}, TouchPhase::Began}});
    EXPECT_FALSE(engine.GetInput().IsFingerOverInterface(0));
}

}  // namespace
}  // namespace turnery

namespace turnery {
namespace {

/// Down and up come around every contact of the capturing element, after its other events.
TEST(EventSystemPointer, DownAndUpFrameEachContactAndDepthDecidesTheTopmost) {
    Engine engine;
    auto& events = engine.CreateObject("EventSystem").AddComponent<EventSystem>();
    std::vector<std::string> journal;
    auto note = [&](std::string what) {
        return [&journal, what](const PointerEvent&) { journal.push_back(what); };
    };
    // Begin and drag have no handler here, so a drag shows up in the journal through its end
    // alone.
    EventSystem::Handlers handlers;
    handlers.onPress = note("press");
    handlers.onEndDrag = note("end");
    handlers.onPointerDown = note("down");
    handlers.onPointerUp = note("up");
    const int low = events.Register({{0, 0}, {100, 100}}, handlers);
    // An element with no handlers still captures the finger, which keeps the contact from the one
    // beneath.
    events.Register({{0, 0}, {100, 100}}, {});  // registered later, on top at equal depth
    auto frame = [&](Vector2 at, TouchPhase phase) {
        engine.GetInput().SetTouches({Touch{0, at, phase}});
        engine.Step(0.02f);
    };
    frame({50, 50}, TouchPhase::Began);
    frame({50, 50}, TouchPhase::Ended);
    EXPECT_TRUE(journal.empty());

    // The higher depth now outranks the later registration, so the same contacts reach the first
    // element.
    events.SetDepth(low, 1);
    struct Case {
        const char* what;
        Vector2 liftAt;
        TouchPhase lift;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"tap", {50, 50}, TouchPhase::Ended, {"down", "press", "up"}},
        {"drag", {90, 50}, TouchPhase::Ended, {"down", "end", "up"}},
        {"cancel", {50, 50}, TouchPhase::Canceled, {"down", "up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        frame({50, 50}, TouchPhase::Began);
        frame(c.liftAt, c.lift);
        EXPECT_EQ(journal, c.expected);
    }
    journal.clear();
    frame({50, 50}, TouchPhase::Began);
    // A lost finger still gets its up, so every down is paired, but no press.
    engine.GetInput().SetTouches({});  // vanished without lifting
    engine.Step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"down", "up"}));
    EXPECT_THROW(events.SetDepth(12345, 0), std::out_of_range);
}

}  // namespace
}  // namespace turnery

namespace turnery {
namespace {

TEST_F(EventSystemTest, AWheelTurnGoesToTheTopmostElementUnderThePointer) {
    Add("below", {{0, 0}, {100, 100}});
    Add("above", {{50, 50}, {100, 100}});
    std::vector<std::pair<std::string, PointerEvent>> turns;
    for (const char* tag : {"below", "above"}) {
        // Re-register each with a wheel handler over the same rectangle, in the same order.
        EventSystem::Handlers handlers;
        // Copying the bare pointer is enough, as both tags are string literals.
        handlers.onScroll = [&turns, tag](const PointerEvent& e) { turns.emplace_back(tag, e); };
        events->Register(std::string(tag) == "below" ? ScreenRect{{0, 0}, {100, 100}}
                                                     : ScreenRect{{50, 50}, {100, 100}},
                         handlers);
    }
    // Each entry is a position and a turn. (75, 75) is in both rectangles and goes to the upper
    // one, (20, 20) is only in the lower one, and (300, 300) is in neither.
    engine.GetInput().SetScrolls({{{75, 75}, {0, -2}}, {{20, 20}, {1, 0}}, {{300, 300}, {0, 1}}});
    Frame({});
    // Stops the test on a wrong count, because the lines after it index both entries.
    ASSERT_EQ(turns.size(), 2u) << "the turn over nothing goes nowhere";
    EXPECT_EQ(turns[0].first, "above");
    EXPECT_EQ(turns[0].second.scrollDelta, Vector2(0, -2));
    EXPECT_EQ(turns[0].second.position, Vector2(75, 75));
    EXPECT_EQ(turns[1].first, "below");
    EXPECT_EQ(turns[1].second.scrollDelta, Vector2(1, 0));
    EXPECT_TRUE(journal.empty()) << "a wheel turn is no press or drag";
}

}  // namespace
}  // namespace turnery
