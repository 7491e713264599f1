// The character drawn through the play scene's camera on the headless screen: nothing while it
// is inactive, and once active a figure that fills its place with its shirt at the middle.
#include <gtest/gtest.h>

#include <cstdlib>

#include "LatheSceneFixture.h"
#include "game/LatheScene.h"
#include "game/Lumberjack.h"
#include "platform/anim/Animator.h"

namespace turnery::testing {
namespace {

class LumberjackRenderTest : public LatheSceneFixture {
  protected:
    /// Share of the pixels in the screen box around the standing figure that are not the
    /// background.
    float Covered(const Image& image) const {
        const Vector3 feet = Lumberjack::Position();
        const Vector3 low = parts.camera->WorldToScreenPoint(feet + Vector3(-9.0f, 0.0f, 0.0f));
        const Vector3 high =
            parts.camera->WorldToScreenPoint(feet + Vector3(9.0f, Lumberjack::kHeight, 0.0f));
        int covered = 0, total = 0;
        for (int y = int(low.y); y <= int(high.y); ++y) {
            for (int x = int(low.x); x <= int(high.x); ++x) {
                ++total;
                if (!Near(image.Pixel(x, y), background, 3)) ++covered;
            }
        }
        return total > 0 ? float(covered) / float(total) : 0.0f;
    }
};

TEST_F(LumberjackRenderTest, DrawsOnlyOnceActiveWithTheShirtInTheMiddle) {
    GameObject& lumberjack = Lumberjack::Build(engine);
    EXPECT_EQ(Covered(Frame()), 0.0f);

    lumberjack.SetActive(true);
    lumberjack.GetComponent<Animator>()->SetInteger("Status", 1);
    Image image = Frame();
    for (int i = 0; i < 20; ++i) image = Frame();
    if (const char* folder = std::getenv("TURNERY_SHOT_DIR")) {
        image.SavePng(std::string(folder) + "/lumberjack.png");
    }
    EXPECT_GT(Covered(image), 0.25f);
    // The chest, a little above the belt, shows the red shirt (lit, so only its hue is fixed).
    const Vector3 chest = Lumberjack::Position() + Vector3(0.0f, 16.0f, -3.0f);
    const Vector3 s = parts.camera->WorldToScreenPoint(chest);
    // The figure may be mid-jump: look along a short column for the shirt.
    bool shirt = false;
    for (int dy = -4; dy <= 8 && !shirt; ++dy) {
        const Rgba p = image.Pixel(int(s.x), int(s.y) + dy);
        shirt = p[0] > 90 && p[0] > p[1] * 2 && p[0] > p[2] * 2;
    }
    EXPECT_TRUE(shirt);
}

}  // namespace
}  // namespace turnery::testing
