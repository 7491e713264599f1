// The fader: its starting opacity, the fade over two seconds of physics steps, and the end.

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "levelmenu/Fader.h"
#include "platform/core/Log.h"

namespace turnery::testing {
namespace {

using FaderTest = MenuTest;

TEST_F(FaderTest, FadesOutInTwoSecondsAndStopsAtZero) {
    GameObject& cover = UiChild("Cover");
    auto& image = cover.AddComponent<ui::Image>();
    image.color = Color(0.2f, 0.1f, 0.05f, 0.3f);  // the fader sets the starting opacity
    auto& fader = cover.AddComponent<Fader>();

    struct Check {
        int steps;  // frames of 0.02 s run so far, one physics step each
        float alpha;
        bool done;
    };
    int run = 0;
    // The first frame sets the starting opacity before its physics step.
    for (const Check& c :
         {Check{1, 0.99f, false}, Check{25, 0.75f, false}, Check{50, 0.5f, false},
          Check{98, 0.02f, false}, Check{100, 0.0f, true}, Check{150, 0.0f, true}}) {
        Frames(c.steps - run);
        run = c.steps;
        EXPECT_NEAR(image.color.a, c.alpha, 1e-4f) << "after " << c.steps << " steps";
        EXPECT_EQ(fader.done, c.done) << "after " << c.steps << " steps";
    }
    EXPECT_EQ(image.color.a, 0.0f);
    EXPECT_FLOAT_EQ(image.color.r, 0.2f) << "only the opacity changes";
}

TEST_F(FaderTest, TheStartingOpacityAndSpeedAreAuthored) {
    GameObject& cover = UiChild("Cover");
    auto& image = cover.AddComponent<ui::Image>();
    cover.AddConfiguredComponent<Fader>([](Fader& f) {
        f.alpha = 0.5f;
        f.speed = 1.0f;
    });
    Frames(1);
    EXPECT_NEAR(image.color.a, 0.48f, 1e-5f);  // set to 0.5 before the first step, then one
    Frames(24);
    EXPECT_NEAR(image.color.a, 0.0f, 1e-5f);
}

TEST_F(FaderTest, AFaderWithoutAnImageStops) {
    GameObject& bare = UiChild("Bare");
    auto& fader = bare.AddComponent<Fader>();
    LogCapture log;
    Frames(1);
    EXPECT_TRUE(fader.HasFailed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no image to fade"));
}

}  // namespace
}  // namespace turnery::testing
