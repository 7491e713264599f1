// Every authored chisel, dragged into the spinning wood and then sideways, leaves no wood below
// the path of its blade: the cut is open from the blade down to the outer surface, as a real
// tool's body would leave it, and no channel hides inside the piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "carving/ChiselShape.h"
#include "carving/MathExtension.h"
#include "carving/TurningChisel.h"
#include "carving/TurningController.h"
#include "game/ChiselTemplates.h"
#include "game/LatheScene.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "play/ChiselTable.h"
#include "support/TouchFrames.h"
#include "support/WorkpieceSupport.h"

namespace turnery {
namespace {

/// The y values at which the profile ring crosses the vertical line at x, lowest first.
std::vector<float> CrossingsAt(const IntPolygon& ring, float x) {
    std::vector<float> ys;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vector2 a = MathExtension::ToVector2(ring[i]);
        const Vector2 b = MathExtension::ToVector2(ring[(i + 1) % ring.size()]);
        if ((a.x - x) * (b.x - x) < 0.0f) ys.push_back(a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
    }
    std::sort(ys.begin(), ys.end());
    return ys;
}

class ChiselUndercut : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        engine.GetInput().SetScreenSize(540, 960);
        parts = LatheScene::Build(engine);
        ChiselTemplates::RegisterAll(engine);
        chisel = &ChiselTemplates::CreateChisel(engine, GetParam(), *parts.controller,
                                                ChiselTemplates::SpawnPosition());
        Frame({});
    }

    void Frame(std::vector<Touch> touches) {
        StepWithTouches(engine, std::move(touches), 1.0f / 60.0f);
    }

    Touch FingerAt(Vector2 world, TouchPhase phase) const {
        const Vector3 screen = parts.camera->WorldToScreenPoint(Vector3(world, 0.0f));
        return Touch{0, Vector2(screen.x, screen.y), phase};
    }

    /// Drags the finger in a straight line to `to`, one unit a frame (slower than any
    /// chisel's limit in the wood, so the chisel follows it exactly).
    void DragTo(Vector2& finger, Vector2 to) {
        while (finger != to) {
            const Vector2 d = to - finger;
            finger = glm::length(d) <= 1.0f ? to : finger + d / glm::length(d);
            Frame({FingerAt(finger, TouchPhase::Moved)});
        }
    }

    Engine engine;
    LatheScene::Parts parts;
    TurningChisel* chisel = nullptr;
};

TEST_P(ChiselUndercut, APlungeAndASidewaysPullLeaveNoWoodBelowTheBlade) {
    // In to half the radius under the middle of the piece, then a third of the way along it.
    const float depth = -0.5f * LatheScene::kWorkpieceHeight;
    const float pull = LatheScene::kWorkpieceWidth / 6.0f;
    Vector2 finger(ChiselTemplates::SpawnPosition());
    Frame({FingerAt(finger, TouchPhase::Began)});
    DragTo(finger, {0.0f, depth});
    DragTo(finger, {pull, depth});
    Frame({FingerAt(finger, TouchPhase::Ended)});
    Frame({});  // the last move is cut in the frame after it
    const Vector2 end(chisel->transform().Position());
    ASSERT_NEAR(end.x, pull, 0.01f);
    ASSERT_NEAR(end.y, depth, 0.01f);
    ASSERT_TRUE(parts.controller->polygon.has_value());
    const IntPolygon& profile = *parts.controller->polygon;

    // The area the outline swept along the pull is the outline at every place between: at x
    // its top is the highest top of the outline over those places.
    const std::vector<Vector2> outline =
        chisel->gameObject().GetComponent<ChiselShape>()->OffsetPoints();
    float left = std::numeric_limits<float>::max();
    float right = -left;
    for (const Vector2& p : outline) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    int checked = 0;
    for (float x = left + 0.0137f; x < end.x + right; x += 0.1f) {
        std::optional<float> blade;
        for (float s = 0.0f; s <= end.x; s += 0.01f) {
            if (const std::optional<float> top = test::TopAt(outline, x - s)) {
                blade = std::max(blade.value_or(*top), *top);
            }
        }
        if (!blade) continue;
        const float path = end.y + *blade;  // where the blade's edge passed at x
        // The piece runs from the axis down to the cut and no further: two crossings, the
        // lower one on the blade's path. A hidden channel shows as four, the lowest on the
        // uncut outer surface.
        const std::vector<float> crossings = CrossingsAt(profile, x);
        ASSERT_EQ(crossings.size(), 2u) << "x " << x;
        EXPECT_NEAR(crossings.front(), path, 0.05f) << "x " << x;
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

std::vector<std::string> TableChisels() {
    std::vector<std::string> names;
    if (const std::optional<ChiselTable> table = ChiselTable::Load("Tables/Chisels")) {
        for (const ChiselInfo& info : table->Entries()) names.push_back(info.chiselTemplateName);
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(AuthoredChisels, ChiselUndercut, ::testing::ValuesIn(TableChisels()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(info.param.find('/') + 1);
                         });

}  // namespace
}  // namespace turnery
