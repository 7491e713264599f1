// The bot's finger: what it queues comes out frame by frame with the phases a real finger
// reports, and a chisel dragged by it along a carving plan is where the plan says after every
// frame, wherever near the chisel the finger went down, and carves the pattern without
// cutting into it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "autoplay/CarvePlan.h"
#include "autoplay/FingerScript.h"
#include "autoplay/ScreenView.h"
#include "carving/TurningChisel.h"
#include "carving/TurningController.h"
#include "game/ChiselTemplates.h"
#include "game/LatheScene.h"
#include "geometry/AccuracyEvaluator.h"
#include "geometry/PatternShape.h"
#include "platform/core/Engine.h"
#include "play/ChiselOutline.h"
#include "support/TouchFrames.h"

namespace turnery {
namespace {

TEST(FingerScript, QueuedActionsComeOutFrameByFrame) {
    FingerScript finger;
    std::vector<std::string> log;
    finger.Tap({10, 20});
    finger.Wait(1);
    finger.Mark([&] { log.push_back("mark"); });
    finger.Press({1, 2});
    const std::vector<Vector2> path{{3, 4}, {5, 6}};
    finger.Drag(path);
    finger.Hold(1);
    finger.Release();
    EXPECT_EQ(finger.FramesLeft(), 8u);

    struct Expected {
        std::optional<TouchPhase> phase;
        Vector2 position;
        bool marked;
    };
    const std::vector<Expected> frames{{TouchPhase::Began, {10, 20}, false},
                                       {TouchPhase::Ended, {10, 20}, false},
                                       {std::nullopt, {}, false},
                                       {TouchPhase::Began, {1, 2}, true},
                                       {TouchPhase::Moved, {3, 4}, true},
                                       {TouchPhase::Moved, {5, 6}, true},
                                       {TouchPhase::Stationary, {5, 6}, true},
                                       {TouchPhase::Ended, {5, 6}, true}};
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const std::vector<Touch> touches = finger.NextFrame();
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_EQ(!log.empty(), frames[f].marked);
        ASSERT_EQ(touches.size(), frames[f].phase ? 1u : 0u);
        if (!touches.empty()) {
            EXPECT_EQ(touches[0].fingerId, 0);
            EXPECT_EQ(touches[0].phase, *frames[f].phase);
            EXPECT_EQ(touches[0].position, frames[f].position);
        }
    }
    EXPECT_TRUE(finger.Empty());
    EXPECT_TRUE(finger.NextFrame().empty());
}

/// The lathe with one chisel at its spawn place, stepped frame by frame with given touches.
class DragAlongPlan : public ::testing::TestWithParam<Vector2> {
  protected:
    void SetUp() override {
        engine.GetInput().SetScreenSize(540, 960);
        parts = LatheScene::Build(engine);
        ChiselTemplates::RegisterAll(engine);
        chisel = &ChiselTemplates::CreateChisel(engine, "Chisel/RoundNose", *parts.controller,
                                                ChiselTemplates::SpawnPosition());
        Frame({});
    }

    void Frame(std::vector<Touch> touches) {
        StepWithTouches(engine, std::move(touches), 1.0f / 60.0f);
    }

    Engine engine;
    LatheScene::Parts parts;
    TurningChisel* chisel = nullptr;
};

TEST_P(DragAlongPlan, TheChiselIsWhereThePlanSaysAfterEveryFrame) {
    const std::optional<PatternShape> shape = PatternShape::Load("Patterns/4");
    const std::optional<ChiselOutline> outline = ChiselOutline::Load("Chisels/RoundNose");
    ASSERT_TRUE(shape && outline);
    const std::vector<Vector2> pattern = shape->TransformedPoints();
    const Vector2 spawn(ChiselTemplates::SpawnPosition());
    const CarvePlan plan = CarvePlan::Make(
        pattern,
        {outline->BasePolygon(), outline->maxDragSpeedNormal, outline->maxDragSpeedContact},
        CarvePlan::Lathe{}, spawn);

    // The finger goes down near the chisel and moves as the chisel should.
    const ScreenView view(engine);
    const Vector2 offset = GetParam();
    const auto pixel = [&](Vector2 world) { return *view.ToScreen(Vector3(world + offset, 0.0f)); };
    FingerScript finger;
    finger.Press(pixel(spawn));
    std::vector<Vector2> pixels;
    for (const Vector2& p : plan.Positions()) pixels.push_back(pixel(p));
    finger.Drag(pixels);
    finger.Release();

    Frame(finger.NextFrame());
    for (std::size_t k = 0; k < plan.Positions().size(); ++k) {
        Frame(finger.NextFrame());
        const Vector2 at(chisel->transform().Position());
        ASSERT_NEAR(at.x, plan.Positions()[k].x, 2e-3f) << "frame " << k;
        ASSERT_NEAR(at.y, plan.Positions()[k].y, 2e-3f) << "frame " << k;
    }
    Frame(finger.NextFrame());
    Frame({});  // the last move is cut in the frame after it

    const std::optional<std::vector<Vector2>> carved = parts.controller->Points();
    ASSERT_TRUE(carved);
    // The wood left stands nowhere inside the target...
    for (const Vector2& p : *carved) {
        if (p.x <= -44.9f || p.x >= 44.9f) continue;  // the end faces
        float target = pattern.back().y;
        for (std::size_t i = 1; i < pattern.size(); ++i) {
            if (p.x <= pattern[i].x) {
                const Vector2 a = pattern[i - 1];
                const Vector2 b = pattern[i];
                target = a.y + (b.y - a.y) * (p.x - a.x) / (b.x - a.x);
                break;
            }
        }
        EXPECT_GE(p.y, target - 0.02f) << "x " << p.x;
    }
    // ...and close to it everywhere.
    EXPECT_GE(AccuracyEvaluator::CalculateAccuracy(*carved, pattern, AccuracyEvaluator::kThresold),
              0.85f);
}

INSTANTIATE_TEST_SUITE_P(FingerDown, DragAlongPlan,
                         ::testing::Values(Vector2(0.0f, 0.0f), Vector2(3.0f, -2.5f)),
                         [](const ::testing::TestParamInfo<Vector2>& info) {
                             return std::string(info.index == 0 ? "OnTheChisel" : "BesideIt");
                         });

}  // namespace
}  // namespace turnery
