// Platform press, move and release events become per-frame touches with phases.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/TouchTracker.h"

namespace turnery {
namespace {

// fingerId is the small number the tracker hands out, not the platform's contact id: contact 7 is
// reported as finger 0.
struct Expected {
    int fingerId;
    TouchPhase phase;
    Vector2 position;
};

struct TrackerCase {
    const char* name;
    /// Events of each frame, then the touches that frame must report.
    std::vector<std::pair<std::function<void(TouchTracker&)>, std::vector<Expected>>> frames;
};

void PrintTo(const TrackerCase& c, std::ostream* os) { *os << c.name; }

class TouchTrackerFrames : public ::testing::TestWithParam<TrackerCase> {};

TEST_P(TouchTrackerFrames, ReportEachContactOncePerFrame) {
    TouchTracker tracker;
    int frame = 0;
    for (const auto& [events, expected] : GetParam().frames) {
        ++frame;
        // A frame given as nullptr has no events, and calling an empty std::function would throw.
        if (events) events(tracker);
        const std::vector<Touch> touches = tracker.TakeFrame();
        // Fatal, because the loop below indexes `expected` by the position in `touches`. The order
        // of the touches is therefore part of what is checked.
        ASSERT_EQ(touches.size(), expected.size()) << "frame " << frame;
        for (std::size_t i = 0; i < touches.size(); ++i) {
            EXPECT_EQ(touches[i].fingerId, expected[i].fingerId) << "frame " << frame;
            EXPECT_EQ(touches[i].phase, expected[i].phase) << "frame " << frame;
            EXPECT_EQ(touches[i].position, expected[i].position) << "frame " << frame;
        }
    }
}

// These sit at namespace scope so that the captureless lambdas below can use them.
const Vector2 a{10, 20};
const Vector2 b{30, 40};
const Vector2 c{50, 60};
using P = TouchPhase;

// Each case starts with a fresh tracker. A move to the position already held counts as Stationary,
// and Ended carries the position of the release, c in the first case.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TouchTrackerFrames,
    ::testing::Values(
        TrackerCase{"PressHoldMoveRelease",
                    {{[](auto& t) { t.Press(7, a); }, {{0, P::Began, a}}},
                     {nullptr, {{0, P::Stationary, a}}},
                     {[](auto& t) { t.Move(7, b); }, {{0, P::Moved, b}}},
                     {[](auto& t) { t.Move(7, b); }, {{0, P::Stationary, b}}},
                     {[](auto& t) { t.Release(7, c); }, {{0, P::Ended, c}}},
                     {nullptr, {}}}},
        TrackerCase{"TapWithinOneFrameIsNotLost",
                    {{[](auto& t) {
                          // One frame reports one phase per contact, so Began comes first, already
                          // at the last position b, and Ended waits for the next frame.
                          t.Press(7, a);
                          t.Move(7, b);
                          t.Release(7, b);
                      },
                      {{0, P::Began, b}}},
                     {nullptr, {{0, P::Ended, b}}},
                     {nullptr, {}}}},
        TrackerCase{
            "FingersTakeTheSmallestFreeId",
            {{[](auto& t) {
                  // Contacts 100 and 200 become fingers 0 and 1. Once 100 has been reported as
                  // Ended, its 0 is free for contact 300, which is still listed after finger 1:
                  // the order follows arrival, not id.
                  t.Press(100, a);
                  t.Press(200, b);
              },
              {{0, P::Began, a}, {1, P::Began, b}}},
             {[](auto& t) { t.Release(100, a); }, {{0, P::Ended, a}, {1, P::Stationary, b}}},
             {[](auto& t) { t.Press(300, c); }, {{1, P::Stationary, b}, {0, P::Began, c}}}}},
        TrackerCase{"CancelEndsEveryContact",
                    {{[](auto& t) { t.Press(1, a); }, {{0, P::Began, a}}},
                     {[](auto& t) {
                          // The cancelled touch keeps position a, since the move to b comes too
                          // late to affect it.
                          t.CancelAll();
                          t.Move(1, b);  // events after the cancel belong to no contact
                      },
                      {{0, P::Canceled, a}}},
                     {nullptr, {}}}},
        TrackerCase{"RepeatedPressIsAMove",
                    {{[](auto& t) { t.Press(1, a); }, {{0, P::Began, a}}},
                     {[](auto& t) { t.Press(1, b); }, {{0, P::Moved, b}}}}},
        TrackerCase{"ReleaseOfAnUnknownContactIsIgnored",
                    {{[](auto& t) { t.Release(5, a); }, {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace turnery
