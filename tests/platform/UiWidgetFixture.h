#pragma once
// A half-size phone screen (540 × 960: one screen pixel is two reference pixels) with an
// event system and a canvas, and helpers that move finger 0 across it one frame at a time.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EventSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/TouchFrames.h"

namespace turnery::ui::testing {

class UiWidgetTest : public ::testing::Test {
  protected:
    /// Frame time of every step, seconds.
    static constexpr float kFrame = 0.02f;

    UiWidgetTest() {
        engine.GetInput().SetScreenSize(540, 960);
        engine.CreateObject("EventSystem").AddComponent<EventSystem>();
        GameObject& root = engine.CreateObject("Canvas");
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();
    }

    GameObject& Root() { return canvas->gameObject(); }

    /// One frame with these touches and no other input.
    void Frame(std::vector<Touch> touches = {}) {
        StepWithTouches(engine, std::move(touches), kFrame);
        engine.GetInput().ClearFrameEvents();
    }
    void Finger(Vector2 at, TouchPhase phase) { Frame({Touch{0, at, phase}}); }
    /// Frames of nothing.
    void Idle(int frames) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    /// Finger 0 down at `from`, moved to `to` in `steps` equal frames; lifted there unless
    /// `lift` is false.
    void Drag(Vector2 from, Vector2 to, int steps, bool lift = true) {
        Finger(from, TouchPhase::Began);
        for (int i = 1; i <= steps; ++i) {
            Finger(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)),
                   TouchPhase::Moved);
        }
        if (lift) Finger(to, TouchPhase::Ended);
    }
    /// A tap: down and up at one place.
    void Tap(Vector2 at) {
        Finger(at, TouchPhase::Began);
        Finger(at, TouchPhase::Ended);
        Frame();
    }
    /// A scroll-wheel turn at a screen pixel in the next frame.
    void Wheel(Vector2 at, Vector2 steps) {
        engine.GetInput().SetScrolls({ScrollInput{at, steps}});
        Frame();
    }

    Engine engine;
    Canvas* canvas = nullptr;
};

}  // namespace turnery::ui::testing
