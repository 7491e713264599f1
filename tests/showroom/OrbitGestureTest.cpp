// The orbit view's gestures, by injected touches and wheel turns: what each leaves of the
// camera's turn, tilt and distance (a table), the zoom held between its limits, fingers that
// came or went never making the view jump, a double tap that resets, a finger on a button that
// is not the view's, and the slow turn of a piece left alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "showroom/OrbitCamera.h"
#include "showroom/OrbitGesture.h"

namespace turnery {
namespace {

constexpr Vector2 kScreen{1000.0f, 2000.0f};
constexpr float kDt = 1.0f / 60.0f;

/// One frame of input.
struct Step {
    std::vector<Touch> touches;
    std::vector<ScrollInput> scrolls;
};

Touch At(int finger, float x, float y, TouchPhase phase) { return Touch{finger, {x, y}, phase}; }

/// One finger from `from` to `to` in `frames` moves, then lifted.
std::vector<Step> Drag(Vector2 from, Vector2 to, int frames = 10) {
    std::vector<Step> steps{{{At(0, from.x, from.y, TouchPhase::Began)}, {}}};
    for (int i = 1; i <= frames; ++i) {
        const Vector2 p = from + (to - from) * (static_cast<float>(i) / frames);
        steps.push_back({{At(0, p.x, p.y, TouchPhase::Moved)}, {}});
    }
    steps.push_back({{At(0, to.x, to.y, TouchPhase::Ended)}, {}});
    return steps;
}

/// Two fingers on a horizontal line through the middle, their span going from `from` to `to`.
std::vector<Step> Pinch(float from, float to, int frames = 10) {
    auto pair = [](float span, TouchPhase phase) {
        return std::vector<Touch>{At(1, 500.0f - 0.5f * span, 1000.0f, phase),
                                  At(2, 500.0f + 0.5f * span, 1000.0f, phase)};
    };
    std::vector<Step> steps{{pair(from, TouchPhase::Began), {}}};
    for (int i = 1; i <= frames; ++i) {
        steps.push_back({pair(from + (to - from) * (static_cast<float>(i) / frames), TouchPhase::Moved), {}});
    }
    steps.push_back({pair(to, TouchPhase::Ended), {}});
    return steps;
}

std::vector<Step> Tap(float x, float y) {
    return {{{At(0, x, y, TouchPhase::Began)}, {}}, {{At(0, x, y, TouchPhase::Ended)}, {}}};
}

std::vector<Step> Then(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct GestureCase {
    std::string name;
    std::vector<Step> steps;
    float turn;
    float tilt;
    float distance;
};

// Defaults: no turn, tilt 15°, distance 260 between 120 and 600; a drag across the whole
// width is a full turn, over the whole height 180° of tilt.
std::vector<GestureCase> Cases() {
    const OrbitCamera::Settings s;
    return {
        {"DragRightAQuarterOfTheWidth", Drag({300, 1000}, {550, 1000}), 90.0f, s.defaultTilt, 260.0f},
        {"DragLeftTurnsBack", Drag({550, 1000}, {300, 1000}), 270.0f, s.defaultTilt, 260.0f},
        {"DragUpATenthOfTheHeight", Drag({500, 900}, {500, 1100}), 0.0f, 33.0f, 260.0f},
        {"DragFarUpStopsAtTheTilt", Drag({500, 100}, {500, 1900}), 0.0f, s.maxTilt, 260.0f},
        {"DragFarDownStopsAtTheTilt", Drag({500, 1900}, {500, 100}), 0.0f, -s.maxTilt, 260.0f},
        {"DragDiagonally", Drag({300, 900}, {400, 1000}), 36.0f, 24.0f, 260.0f},
        {"PinchOutToDoubleSpan", Pinch(200, 400), 0.0f, s.defaultTilt, 130.0f},
        {"PinchInToHalfSpan", Pinch(400, 200), 0.0f, s.defaultTilt, 520.0f},
        {"PinchFarOutStopsAtTheNearest", Pinch(100, 800), 0.0f, s.defaultTilt, s.minDistance},
        {"PinchFarInStopsAtTheFarthest", Pinch(800, 100), 0.0f, s.defaultTilt, s.maxDistance},
        {"WheelOneNotchAway", {{{}, {ScrollInput{{500, 1000}, {0, 1}}}}}, 0.0f, s.defaultTilt, 234.0f},
        {"WheelTwoNotchesBack", {{{}, {ScrollInput{{500, 1000}, {0, -2}}}}}, 0.0f, s.defaultTilt,
         260.0f / 0.81f},
        {"WheelFarStopsAtTheNearest", {{{}, {ScrollInput{{500, 1000}, {0, 40}}}}}, 0.0f, s.defaultTilt,
         s.minDistance},
        {"DoubleTapResets", Then(Then(Drag({300, 900}, {500, 1200}), Pinch(200, 300)), Then(Tap(500, 1000), Tap(505, 1004))),
         0.0f, s.defaultTilt, 260.0f},
        {"TwoTapsApartDoNotReset", Then(Drag({300, 1000}, {550, 1000}), Then(Tap(200, 500), Tap(800, 1500))),
         90.0f, s.defaultTilt, 260.0f},
    };
}

class OrbitGestureTest : public ::testing::TestWithParam<GestureCase> {};

TEST_P(OrbitGestureTest, LeavesTheExpectedView) {
    OrbitCamera orbit;
    OrbitGesture gesture;
    for (const Step& step : GetParam().steps) gesture.Update(step.touches, step.scrolls, kScreen, kDt, orbit);
    EXPECT_NEAR(orbit.Turn(), GetParam().turn, 0.01f);
    EXPECT_NEAR(orbit.Tilt(), GetParam().tilt, 0.01f);
    EXPECT_NEAR(orbit.Distance(), GetParam().distance, 0.01f);
    EXPECT_EQ(gesture.FingerCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Gestures, OrbitGestureTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

TEST(OrbitGestureFingersTest, FingersComingAndGoingNeverMakeTheViewJump) {
    OrbitCamera orbit;
    OrbitGesture gesture;
    auto frame = [&](std::vector<Touch> touches) { gesture.Update(touches, {}, kScreen, kDt, orbit); };
    frame({At(0, 100, 1000, TouchPhase::Began)});
    frame({At(0, 350, 1000, TouchPhase::Moved)});  // a quarter of the width: 90°
    EXPECT_NEAR(orbit.Turn(), 90.0f, 0.01f);
    // A second finger far away comes down and both move: a pinch, not a turn.
    frame({At(0, 350, 1000, TouchPhase::Stationary), At(7, 850, 1000, TouchPhase::Began)});
    frame({At(0, 300, 1000, TouchPhase::Moved), At(7, 900, 1000, TouchPhase::Moved)});
    EXPECT_NEAR(orbit.Turn(), 90.0f, 0.01f);
    EXPECT_NEAR(orbit.Distance(), 260.0f * 500.0f / 600.0f, 0.01f);
    // A third finger is ignored; the first lifts and the last two pinch on from where they are.
    frame({At(0, 300, 1000, TouchPhase::Ended), At(7, 900, 1000, TouchPhase::Stationary),
           At(9, 100, 100, TouchPhase::Began)});
    const float distance = orbit.Distance();
    frame({At(7, 900, 1000, TouchPhase::Stationary), At(9, 100, 100, TouchPhase::Stationary)});
    EXPECT_NEAR(orbit.Distance(), distance, 0.01f);
    // The one finger left turns from where it stands, without a jump to its new place.
    frame({At(7, 900, 1000, TouchPhase::Ended)});
    frame({At(9, 100, 100, TouchPhase::Stationary)});
    frame({At(9, 200, 100, TouchPhase::Moved)});
    EXPECT_NEAR(orbit.Turn(), 90.0f + 36.0f, 0.01f);
    // A finger the backend stops reporting is gone.
    frame({});
    EXPECT_EQ(gesture.FingerCount(), 0u);
}

TEST(OrbitGestureFingersTest, AFingerThatBeganOnAButtonIsNotTheViews) {
    OrbitCamera orbit;
    OrbitGesture gesture;
    gesture.overInterface = [](int finger) { return finger == 3; };
    for (const Step& step : Drag({100, 100}, {900, 1900})) {
        std::vector<Touch> touches = step.touches;
        for (Touch& t : touches) t.fingerId = 3;
        gesture.Update(touches, {}, kScreen, kDt, orbit);
    }
    EXPECT_EQ(orbit.Turn(), 0.0f);
    EXPECT_EQ(orbit.Tilt(), orbit.GetSettings().defaultTilt);
}

TEST(OrbitGestureFingersTest, LeftAloneThePieceTurnsSlowlyAndATouchStopsIt) {
    OrbitCamera orbit;
    OrbitGesture gesture;
    const OrbitCamera::Settings s;
    for (int i = 0; i < 60 * 5; ++i) gesture.Update({}, {}, kScreen, kDt, orbit);
    EXPECT_NEAR(orbit.Turn(), (5.0f - s.idleDelay) * s.idleTurnRate, 0.05f);
    // A finger held still stops the turn, and for idleDelay after it lifts.
    gesture.Update({At(0, 500, 1000, TouchPhase::Began)}, {}, kScreen, kDt, orbit);
    const float held = orbit.Turn();
    for (int i = 0; i < 60; ++i) gesture.Update({At(0, 500, 1000, TouchPhase::Stationary)}, {}, kScreen, kDt, orbit);
    gesture.Update({At(0, 500, 1000, TouchPhase::Ended)}, {}, kScreen, kDt, orbit);
    for (int i = 0; i < 60; ++i) gesture.Update({}, {}, kScreen, kDt, orbit);
    EXPECT_NEAR(orbit.Turn(), held, 1e-4f);
}

TEST(OrbitCameraTest, TheCameraLooksAtThePieceFromItsDistanceAndTilt) {
    OrbitCamera orbit;
    for (const float tiltDrag : {0.0f, 0.2f, -0.3f}) {
        orbit.Drag({0.1f, tiltDrag});
        const Vector3 position = orbit.CameraPosition();
        EXPECT_NEAR(glm::length(position), orbit.Distance(), 1e-3f);
        // Its forward (+z) points at the origin.
        const Vector3 forward = orbit.CameraRotation() * Vector3(0, 0, 1);
        EXPECT_GT(glm::dot(forward, -glm::normalize(position)), 0.9999f);
    }
    // The piece's axis stands upright whatever its turn.
    for (const float turn : {0.0f, 0.3f, 0.7f}) {
        orbit.Drag({turn, 0.0f});
        const Vector3 axis = orbit.PieceRotation() * Vector3(1, 0, 0);
        EXPECT_NEAR(std::abs(axis.y), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace turnery
