// The grain's apparent turn: a fast spin shows at most the limit a frame, the rest goes to the
// renderer's own material; a slow spin shows in full; the shared material is left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/GrainSpin.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace turnery {
namespace {

constexpr float kPi = 3.14159265f;

/// The difference a − b of two angles, radians, the shorter way round.
float AngleBetween(float a, float b) { return std::remainder(a - b, 2.0f * kPi); }

TEST(GrainSpin, AFastSpinShowsTheLimitAFrameAndASlowOneShowsInFull) {
    struct Case {
        const char* what;
        float degreesPerFrame;
        float shownPerFrame;  // degrees the grain turns a frame
    };
    const Case cases[] = {
        {"carving, 1200 degrees a second", 20.0f, 6.0f},
        {"backwards", -20.0f, -6.0f},
        {"painting, 80 degrees a second", 80.0f / 60.0f, 80.0f / 60.0f},
        {"just under the limit", 5.9f, 5.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        GameObject& piece = engine.CreateObject("Workpiece");
        auto shared = std::make_shared<Material>();
        auto& renderer = piece.AddComponent<MeshRenderer>();
        renderer.sharedMaterial = shared;
        auto& grain = piece.AddComponent<GrainSpin>();
        engine.Step(1.0f / 60.0f);
        float turned = 0.0f;
        for (int frame = 1; frame <= 40; ++frame) {
            piece.transform().Rotate({c.degreesPerFrame, 0.0f, 0.0f});
            engine.Step(1.0f / 60.0f);
            turned += glm::radians(c.degreesPerFrame);
            // What the eye sees of the grain: the piece's turn less what is held back.
            const float shown = turned - grain.HeldBack();
            ASSERT_NEAR(AngleBetween(shown, frame * glm::radians(c.shownPerFrame)), 0.0f, 1e-3f)
                << "frame " << frame;
        }
        const std::optional<float> onMaterial = renderer.DrawMaterial()->GetFloat("_GrainTurn");
        if (c.degreesPerFrame == c.shownPerFrame) {
            EXPECT_FALSE(onMaterial) << "nothing held back, nothing written";
        } else {
            ASSERT_TRUE(onMaterial);
            EXPECT_FLOAT_EQ(*onMaterial, grain.HeldBack());
            EXPECT_NE(renderer.DrawMaterial(), shared) << "the renderer's own copy";
            EXPECT_FALSE(shared->GetFloat("_GrainTurn"));
        }
    }
}

}  // namespace
}  // namespace turnery
