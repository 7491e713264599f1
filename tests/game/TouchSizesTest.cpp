// Every button of every screen is a touch target a finger can hit: at least 140 pixels of the
// 1080 × 1920 reference screen across and high (about 9 mm on a phone), and none within 40
// pixels of the screen's edge. Walked through as a player goes: home, its menu, the level
// menu, the showroom, a level's carving, colour and decal painting, the gallery's file browser and the
// evaluation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/PlaySceneFixture.h"
#include "game/ToolPictures.h"
#include "gallery/FileBrowserDialog.h"
#include "gallery/GalleryPictureTake.h"
#include "home/HomeScene.h"
#include "progress/LevelController.h"
#include "progress/MainMenuLevels.h"
#include "platform/ui/Button.h"

namespace turnery::testing {
namespace {

constexpr float kMinSide = 140.0f;
constexpr float kEdgeFree = 40.0f;

class TouchSizesTest : public HomeSceneTest {
  protected:
    /// Checks every shown button of the screen; returns how many were on it.
    int CheckScreen(const std::string& screen) {
        SCOPED_TRACE(screen);
        const float scale = std::min(kWidth / 1080.0f, kHeight / 1920.0f);
        const float width = kWidth / scale;
        const float height = kHeight / scale;
        int seen = 0;
        for (const ui::Button* button : engine->FindObjectsOfType<ui::Button>()) {
            const ScreenRect touch = button->TouchRect();
            const Vector2 low = touch.min / scale;
            const Vector2 size = touch.size / scale;
            // Off the screen (a page of the level menu not shown): not a target now.
            if (low.x >= width || low.y >= height || low.x + size.x <= 0.0f ||
                low.y + size.y <= 0.0f) {
                continue;
            }
            ++seen;
            const std::string name = button->gameObject().Name();
            EXPECT_GE(size.x, kMinSide - 0.5f) << name << " is too narrow";
            EXPECT_GE(size.y, kMinSide - 0.5f) << name << " is too low";
            const float edge = std::min({low.x, low.y, width - (low.x + size.x),
                                         height - (low.y + size.y)});
            EXPECT_GE(edge, kEdgeFree - 0.5f) << name << " reaches the screen's edge";
        }
        return seen;
    }
};

TEST_F(TouchSizesTest, EveryButtonOfEveryScreenIsAFingersTarget) {
    Frame();
    ASSERT_TRUE(home);
    EXPECT_GT(CheckScreen("home"), 0);
    home->start->Press();
    Frames(30);
    EXPECT_GT(CheckScreen("home menu"), 0);

    engine->LoadScene(GameScenes::kLevelMenu);
    Frames(5);
    EXPECT_GT(CheckScreen("level menu"), 0);

    engine->LoadScene(GameScenes::kShowroom);
    Frames(5);
    EXPECT_GT(CheckScreen("showroom"), 0);

    engine->LoadScene(GameScenes::kPlay);
    ASSERT_TRUE(FramesUntil(GUIEventID::EnterTurning, 10));
    Frame();
    EXPECT_GT(CheckScreen("carving"), 0);
    Play().CreateOrChangeToNextState();
    ASSERT_TRUE(FramesUntil(GUIEventID::EnterColorPainting, 300));
    Frame();
    EXPECT_GT(CheckScreen("colour painting"), 0);
    Play().CreateOrChangeToNextState();
    ASSERT_TRUE(FramesUntil(GUIEventID::EnterDecalPainting, 10));
    Frame();
    EXPECT_GT(CheckScreen("decal painting"), 0);

    GameObject* gallery = engine->FindObject("DecalButtons/Gallery");
    ASSERT_NE(gallery, nullptr);
    gallery->GetComponent<ui::Button>()->Press();
    Frames(2);
    Gallery::FileBrowserDialog& dialog =
        *gallery->GetComponent<Gallery::GalleryPictureTake>()->dialog;
    ASSERT_TRUE(dialog.IsOpen());
    EXPECT_GT(CheckScreen("the gallery's file browser"), 0);
    dialog.Cancel();
    Frames(2);

    // The piece was never cut: the failed panel, with its "Try again".
    Play().CreateOrChangeToNextState();
    ASSERT_TRUE(FramesUntil(GUIEventID::LetTryAgain, 600));
    Frames(30);
    EXPECT_GT(CheckScreen("evaluation"), 0);
}

TEST(TouchSizes, TheButtonPictureFillsTheTouchRectangle) {
    // The state buttons, the gallery button and the dialog's buttons are this picture
    // stretched over their touch rectangle: what the player sees of a 140 px button must be
    // 140 px, not a box inset within it.
    std::shared_ptr<Texture> picture;
    for (auto& [id, texture] : ToolPictures::Make()) {
        if (id == "ui:button") picture = texture;
    }
    ASSERT_NE(picture, nullptr);
    const int w = picture->Width();
    const int h = picture->Height();
    const std::vector<std::uint8_t>& rgba = picture->Pixels();
    ASSERT_EQ(rgba.size(), std::size_t(w) * h * 4);
    auto alpha = [&](int x, int y) { return rgba[(std::size_t(y) * w + x) * 4 + 3]; };
    // Along the middle row and column, the solid part spans the picture within half a texel
    // of antialiasing at each end.
    int solidAcross = 0;
    int solidUp = 0;
    for (int x = 0; x < w; ++x) solidAcross += alpha(x, h / 2) >= 128;
    for (int y = 0; y < h; ++y) solidUp += alpha(w / 2, y) >= 128;
    EXPECT_GE(solidAcross, w - 1) << "of " << w << " texels across";
    EXPECT_GE(solidUp, h - 1) << "of " << h << " texels up";
}

}  // namespace
}  // namespace turnery::testing
