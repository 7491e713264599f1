// The drag control: where a drag may begin, how far one frame may move the chisel, the clamp
// below the axis, which touch counts, the interface in the way, the touch switch, and whose
// touches it reads when several engines are alive.
#include <gtest/gtest.h>

#include "carving/SpeedRotator.h"
#include "platform/core/EventSystem.h"
#include "platform/core/Log.h"
#include "platform/core/TouchUtility.h"
#include "support/ChiselTestRig.h"

namespace turnery {
namespace {

using testing::ChiselRig;
using testing::ChiselRigOptions;

constexpr Vector2 kScreenCentre{270.0f, 480.0f};

/// A rig whose chisel sits away from the wood (right of it, x = 20) so it never cuts.
ChiselRigOptions AwayFromTheWood(Vector3 start = {20.0f, -5.0f, 0.0f}) {
    ChiselRigOptions options;
    options.chiselStart = start;
    return options;
}

/// Starts a drag exactly on the chisel.
void Grab(ChiselRig& rig, int fingerId = 0) {
    rig.Frame();  // the chisel and the drag control start
    rig.Frame({rig.TouchAt(rig.ChiselXY(), TouchPhase::Began, fingerId)});
    ASSERT_TRUE(rig.drag->Touched());
}

TEST(TouchDrag, ScreenCentreIsTheWorldOrigin) {
    // The radius cases below rely on this point converting exactly.
    ChiselRig rig;
    const Vector3 w = rig.camera->ScreenToWorldPoint(Vector3(kScreenCentre, 50.0f));
    ASSERT_EQ(w, Vector3(0.0f));
}

TEST(TouchDrag, ADragBeginsOnlyWithinTheRadiusAndTheBeganTouchNeverMoves) {
    struct Case {
        Vector3 chiselOffsetFromFinger;
        bool starts;
    };
    const Case cases[] = {
        {{0.09f, 0.0f, 0.0f}, true},
        {{0.1f, 0.0f, 0.0f}, false},  // exactly the radius: squared distance is not less
        {{0.0f, -0.2f, 0.0f}, false},
        {{0.08f, 0.0f, 0.05f}, true},   // z counts: 0.0089 < 0.01
        {{0.08f, 0.0f, 0.07f}, false},  // 0.0113
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chiselOffsetFromFinger.x);
        ChiselRigOptions options;
        options.chiselStart = c.chiselOffsetFromFinger;  // the finger is at the origin
        ChiselRig rig(options);
        rig.Frame();
        rig.Frame({Touch{0, kScreenCentre, TouchPhase::Began}});
        EXPECT_EQ(rig.drag->Touched(), c.starts);
        EXPECT_EQ(rig.chiselObject->transform().Position(), c.chiselOffsetFromFinger);
        EXPECT_FALSE(rig.chiselObject->transform().HasChanged());
    }
}

TEST(TouchDrag, OneFrameMovesAtMostTheLimitAndTheRestIsLost) {
    struct Case {
        const char* what;
        bool inContact;
        Vector2 fingerMove;
        Vector2 chiselMove;
    };
    const Case cases[] = {
        {"normal limit", false, {1.0f, 0.0f}, {0.25f, 0.0f}},
        {"contact limit", true, {1.0f, 0.0f}, {0.08f, 0.0f}},
        {"direction kept", false, {-0.6f, 0.8f}, {-0.15f, 0.2f}},
        {"within the limit", false, {0.0f, -0.2f}, {0.0f, -0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChiselRig rig(AwayFromTheWood());
        Grab(rig);
        if (c.inContact) rig.drag->OnChiselContactBegin();
        const Vector2 start = rig.ChiselXY();
        Vector2 finger = start + c.fingerMove;
        rig.Frame({rig.TouchAt(finger, TouchPhase::Moved)});
        const Vector2 moved = rig.ChiselXY() - start;
        EXPECT_NEAR(moved.x, c.chiselMove.x, 1e-4f);
        EXPECT_NEAR(moved.y, c.chiselMove.y, 1e-4f);

        // The finger holds still: the chisel does not catch up.
        rig.Frame({rig.TouchAt(finger, TouchPhase::Stationary)});
        rig.Frame({rig.TouchAt(finger, TouchPhase::Moved)});
        EXPECT_NEAR(glm::distance(rig.ChiselXY(), start + c.chiselMove), 0.0f, 1e-4f);

        // The next move is measured from where the finger was, not from the chisel.
        finger += Vector2(0.0f, -0.05f);
        rig.Frame({rig.TouchAt(finger, TouchPhase::Moved)});
        EXPECT_NEAR(rig.ChiselXY().x, start.x + c.chiselMove.x, 1e-4f);
        EXPECT_NEAR(rig.ChiselXY().y, start.y + c.chiselMove.y - 0.05f, 1e-4f);
    }
}

TEST(TouchDrag, CuttingSlowsTheDragToTheContactLimit) {
    ChiselRigOptions options;
    options.chiselStart = {0.0f, -10.05f, 0.0f};  // the outline reaches 0.05 into the wood
    ChiselRig rig(options);
    Grab(rig);
    Vector2 finger = rig.ChiselXY();
    finger.y += 0.01f;
    rig.Frame({rig.TouchAt(finger, TouchPhase::Moved)});  // moved, cut next frame
    const float before = rig.ChiselXY().y;
    finger.y += 1.0f;
    rig.Frame({rig.TouchAt(finger, TouchPhase::Moved)});  // the cut starts contact first
    ASSERT_TRUE(rig.chisel->Contacting());
    EXPECT_NEAR(rig.ChiselXY().y - before, 0.08f, 1e-4f);
}

TEST(TouchDrag, TheChiselNeverRisesAboveTheClamp) {
    // Square of half-size 0.1, workpiece axis at y = 0: the clamp is −0.099.
    ChiselRig rig(AwayFromTheWood({20.0f, -0.15f, 0.0f}));
    Grab(rig);
    ASSERT_FLOAT_EQ(rig.drag->clampPositionY, -0.099f);
    Vector2 finger = rig.ChiselXY();

    finger += Vector2(0.1f, 0.1f);
    rig.Frame({rig.TouchAt(finger, TouchPhase::Moved)});
    EXPECT_NEAR(rig.ChiselXY().x, 20.1f, 1e-4f);
    EXPECT_FLOAT_EQ(rig.ChiselXY().y, -0.099f);

    // Pushing straight up at the clamp still writes the position (the chisel sees a move).
    finger += Vector2(0.0f, 0.1f);
    rig.Frame({rig.TouchAt(finger, TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(rig.ChiselXY().y, -0.099f);
    EXPECT_TRUE(rig.chiselObject->transform().HasChanged());

    // Downward is not limited. The finger is above the chisel now (its point was kept), and a
    // move down is applied from where the chisel stopped.
    finger += Vector2(0.0f, -0.2f);
    rig.Frame({rig.TouchAt(finger, TouchPhase::Moved)});
    EXPECT_NEAR(rig.ChiselXY().y, -0.299f, 1e-4f);
    EXPECT_NEAR(rig.ChiselXY().x, 20.1f, 1e-4f);
}

TEST(TouchDrag, OnlyTheFirstTouchDrags) {
    ChiselRig rig(AwayFromTheWood());
    Grab(rig, /*fingerId=*/7);
    const Vector2 start = rig.ChiselXY();
    const Vector2 elsewhere{0.0f, 3.0f};

    // A second finger moving does nothing while the first holds still.
    rig.Frame({rig.TouchAt(start, TouchPhase::Stationary, 7),
               rig.TouchAt(elsewhere, TouchPhase::Began, 8)});
    rig.Frame({rig.TouchAt(start, TouchPhase::Stationary, 7),
               rig.TouchAt(elsewhere + Vector2(0.2f, 0.0f), TouchPhase::Moved, 8)});
    EXPECT_EQ(rig.ChiselXY(), start);

    // The touch at index 0 moves it, whichever finger that is.
    rig.Frame({rig.TouchAt(start + Vector2(0.1f, 0.0f), TouchPhase::Moved, 7),
               rig.TouchAt(elsewhere, TouchPhase::Moved, 8)});
    EXPECT_NEAR(rig.ChiselXY().x, start.x + 0.1f, 1e-4f);

    // A second finger that begins on the chisel does not start a drag.
    ChiselRig other(AwayFromTheWood());
    other.Frame();
    other.Frame({other.TouchAt(elsewhere, TouchPhase::Began, 1),
                 other.TouchAt(other.ChiselXY(), TouchPhase::Began, 2)});
    EXPECT_FALSE(other.drag->Touched());
}

TEST(TouchDrag, LiftingTheFingerAppliesItsLastMoveAndEndsTheDrag) {
    ChiselRig rig(AwayFromTheWood());
    Grab(rig);
    const Vector2 start = rig.ChiselXY();
    rig.Frame({rig.TouchAt(start + Vector2(0.1f, 0.0f), TouchPhase::Ended)});
    EXPECT_NEAR(rig.ChiselXY().x, start.x + 0.1f, 1e-4f);
    EXPECT_FALSE(rig.drag->Touched());
    // Without a new began touch on the chisel, later moves do nothing.
    rig.Frame({rig.TouchAt(start + Vector2(0.2f, 0.0f), TouchPhase::Moved)});
    EXPECT_NEAR(rig.ChiselXY().x, start.x + 0.1f, 1e-4f);
}

TEST(TouchDrag, StationaryAndCanceledChangeNothing) {
    for (const TouchPhase phase : {TouchPhase::Stationary, TouchPhase::Canceled}) {
        ChiselRig rig(AwayFromTheWood());
        Grab(rig);
        const Vector2 start = rig.ChiselXY();
        rig.Frame({rig.TouchAt(start + Vector2(0.2f, 0.0f), phase)});
        EXPECT_EQ(rig.ChiselXY(), start);
        EXPECT_TRUE(rig.drag->Touched());
        // The point of that touch was not taken: the next move is measured from the grab.
        rig.Frame({rig.TouchAt(start + Vector2(0.1f, 0.0f), TouchPhase::Moved)});
        EXPECT_NEAR(rig.ChiselXY().x, start.x + 0.1f, 1e-4f);
    }
}

TEST(TouchDrag, ATouchThatBeginsOverTheInterfaceDoesNotDrag) {
    ChiselRig rig(AwayFromTheWood());
    auto& events = rig.engine.CreateObject("EventSystem").AddComponent<EventSystem>();
    rig.Frame();
    const Touch onChisel = rig.TouchAt(rig.ChiselXY(), TouchPhase::Began);
    // A button right over the chisel.
    events.Register({onChisel.position - Vector2(40.0f), Vector2(80.0f)}, {});

    rig.Frame({onChisel});
    EXPECT_FALSE(rig.drag->Touched());
    const Vector2 start = rig.ChiselXY();
    rig.Frame({rig.TouchAt(start + Vector2(0.1f, 0.0f), TouchPhase::Moved)});
    EXPECT_EQ(rig.ChiselXY(), start);

    // Without the button the same touch drags; a new touch on the button ends that drag.
    events.Clear();
    rig.Frame({onChisel});
    EXPECT_TRUE(rig.drag->Touched());
    events.Register({onChisel.position - Vector2(40.0f), Vector2(80.0f)}, {});
    rig.Frame({onChisel});
    EXPECT_FALSE(rig.drag->Touched());
}

TEST(TouchDrag, ATouchAnywhereBelowTheGrabLineDragsByTheFingersMovement) {
    // The chisel at (20, -5), the grab line at y = -8: touches far from the chisel start a drag
    // when they begin below the line, and the chisel then moves as the finger does, not to it.
    struct Case {
        const char* what;
        Vector2 finger;
        bool starts;
    };
    const Case cases[] = {
        {"far left, below the line", {-15.0f, -9.0f}, true},
        {"right under the chisel", {20.0f, -14.0f}, true},
        {"beside the chisel, above the line", {10.0f, -7.5f}, false},
        {"on the line itself", {0.0f, -8.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChiselRig rig(AwayFromTheWood());
        rig.drag->grabBelowY = -8.0f;
        rig.Frame();
        const Vector2 start = rig.ChiselXY();
        rig.Frame({rig.TouchAt(c.finger, TouchPhase::Began)});
        EXPECT_EQ(rig.drag->Touched(), c.starts);
        EXPECT_EQ(rig.ChiselXY(), start) << "a began touch never moves the chisel";
        rig.Frame({rig.TouchAt(c.finger + Vector2(0.1f, 0.05f), TouchPhase::Moved)});
        const Vector2 moved = rig.ChiselXY() - start;
        if (c.starts) {
            EXPECT_NEAR(moved.x, 0.1f, 1e-4f);
            EXPECT_NEAR(moved.y, 0.05f, 1e-4f);
        } else {
            EXPECT_EQ(moved, Vector2(0.0f));
        }
    }
}

TEST(TouchDrag, BelowTheGrabLineATouchOverTheInterfaceStillNeverDrags) {
    ChiselRig rig(AwayFromTheWood());
    rig.drag->grabBelowY = -8.0f;
    auto& events = rig.engine.CreateObject("EventSystem").AddComponent<EventSystem>();
    rig.Frame();
    const Touch low = rig.TouchAt({0.0f, -10.0f}, TouchPhase::Began);
    events.Register({low.position - Vector2(40.0f), Vector2(80.0f)}, {});
    const Vector2 start = rig.ChiselXY();
    rig.Frame({low});
    EXPECT_FALSE(rig.drag->Touched());
    rig.Frame({rig.TouchAt({0.1f, -10.0f}, TouchPhase::Moved)});
    EXPECT_EQ(rig.ChiselXY(), start);
}

class TouchDragSwitch : public ::testing::Test {
  protected:
    // The switch is process-wide: put it back even when a check fails.
    void TearDown() override { TouchUtility::SetEnabled(true); }
};

TEST_F(TouchDragSwitch, OffIgnoresEveryTouchAndADragGoesOnWhenItComesBack) {
    ChiselRig rig(AwayFromTheWood());
    Grab(rig);
    const Vector2 start = rig.ChiselXY();
    TouchUtility::SetEnabled(false);
    rig.Frame({rig.TouchAt(start + Vector2(0.1f, 0.0f), TouchPhase::Moved)});
    EXPECT_EQ(rig.ChiselXY(), start);
    EXPECT_FALSE(rig.chiselObject->transform().HasChanged());
    // Not even an ended touch or a began one that misses the chisel reaches the drag.
    rig.Frame({rig.TouchAt(start + Vector2(0.1f, 0.0f), TouchPhase::Ended)});
    rig.Frame({rig.TouchAt(start + Vector2(3.0f, 0.0f), TouchPhase::Began)});
    EXPECT_TRUE(rig.drag->Touched());
    EXPECT_EQ(rig.ChiselXY(), start);

    TouchUtility::SetEnabled(true);
    rig.Frame({rig.TouchAt(start + Vector2(0.1f, 0.0f), TouchPhase::Moved)});
    EXPECT_NEAR(rig.ChiselXY().x, start.x + 0.1f, 1e-4f);

    // Off, a touch that begins on the chisel starts no drag either.
    ChiselRig other(AwayFromTheWood());
    other.Frame();
    TouchUtility::SetEnabled(false);
    other.Frame({other.TouchAt(other.ChiselXY(), TouchPhase::Began)});
    EXPECT_FALSE(other.drag->Touched());
}

TEST(TouchDrag, TwoEnginesAliveAtOnceEachDragTheirOwnChisel) {
    // `second` is constructed last; a drag that read the last engine's touches would move its
    // chisel from the first rig's finger, or the first chisel from the second's.
    ChiselRig first(AwayFromTheWood());
    ChiselRig second(AwayFromTheWood({20.0f, -3.0f, 0.0f}));
    first.Frame();
    second.Frame();
    const Vector2 firstStart = first.ChiselXY();
    const Vector2 secondStart = second.ChiselXY();

    first.Frame({first.TouchAt(firstStart, TouchPhase::Began)});
    second.Frame();
    EXPECT_TRUE(first.drag->Touched());
    EXPECT_FALSE(second.drag->Touched());
    first.Frame({first.TouchAt(firstStart + Vector2(0.1f, 0.0f), TouchPhase::Moved)});
    second.Frame();
    EXPECT_NEAR(first.ChiselXY().x, firstStart.x + 0.1f, 1e-4f);
    EXPECT_EQ(second.ChiselXY(), secondStart);

    // Now the second engine's finger, while the first's screen is empty.
    second.Frame({second.TouchAt(secondStart, TouchPhase::Began)});
    first.Frame();
    second.Frame({second.TouchAt(secondStart + Vector2(0.0f, -0.2f), TouchPhase::Moved)});
    first.Frame();
    EXPECT_NEAR(second.ChiselXY().y, secondStart.y - 0.2f, 1e-4f);
    EXPECT_NEAR(first.ChiselXY().x, firstStart.x + 0.1f, 1e-4f);
    EXPECT_TRUE(first.drag->Touched()) << "an empty screen ends no drag";
}

TEST(TouchDrag, NeedsAMainCamera) {
    LogCapture log;
    Engine engine;
    GameObject& chisel = engine.CreateObject("Chisel");
    auto& drag = chisel.AddComponent<TouchDragChisel>();
    engine.Step(0.1f);
    EXPECT_TRUE(drag.HasFailed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "main camera"));
}

TEST(SpeedRotator, LogsEachDragEventWithItsPressPosition) {
    LogCapture log;
    Engine engine;
    engine.CreateObject("EventSystem").AddComponent<EventSystem>();
    auto& rotator = engine.CreateObject("Rotator").AddComponent<SpeedRotator>();
    rotator.rect = {{0.0f, 0.0f}, {200.0f, 200.0f}};
    engine.Step(0.1f);

    const Vector2 press{50.0f, 60.0f};
    auto frame = [&](Vector2 at, TouchPhase phase) {
        engine.GetInput().SetTouches({Touch{0, at, phase}});
        engine.Step(0.1f);
    };
    frame(press, TouchPhase::Began);
    frame({90.0f, 60.0f}, TouchPhase::Moved);
    frame({120.0f, 60.0f}, TouchPhase::Ended);

    std::vector<std::string> lines;
    for (const auto& e : log.Entries()) lines.push_back(e.message);
    EXPECT_EQ(lines, (std::vector<std::string>{"Begin (50.0, 60.0)", "Move (50.0, 60.0)",
                                               "Move (50.0, 60.0)", "End (50.0, 60.0)"}));

    // Once destroyed it hears nothing more.
    log.Clear();
    engine.Destroy(rotator.gameObject());
    engine.Step(0.1f);
    frame(press, TouchPhase::Began);
    frame({150.0f, 60.0f}, TouchPhase::Moved);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace turnery
