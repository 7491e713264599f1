// The level scene's two widgets: the heading with the level being played, and the next-level
// button that switches off when the next level has no scene.

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "levelmenu/DisableNextLevel.h"
#include "levelmenu/LevelTitle.h"
#include "progress/LevelData.h"

namespace turnery::testing {
namespace {

using LevelSceneWidgetsTest = MenuTest;

TEST_F(LevelSceneWidgetsTest, TheTitleNamesTheLevelBeingPlayed) {
    LevelData::setCurrentLevelNum(7);
    GameObject& title = UiChild("Title");
    auto& text = title.AddComponent<ui::Text>();
    title.AddComponent<LevelTitle>();
    EXPECT_EQ(text.text, "Level 7");
}

TEST_F(LevelSceneWidgetsTest, TheNextLevelButtonIsOffWhenTheNextLevelHasNoScene) {
    LevelData::setCurrentLevelNum(2);
    LevelData::setSceneName(2, "Play");
    for (const bool nextHasScene : {false, true}) {
        if (nextHasScene) LevelData::setSceneName(3, "Play");
        GameObject& next = UiChild("Next");
        auto& button = next.AddComponent<ui::Button>();
        auto& label = UiChild("Label", &next).AddComponent<ui::Text>();
        next.AddComponent<DisableNextLevel>();
        Frames(1);
        EXPECT_EQ(button.interactable, nextHasScene);
        EXPECT_EQ(label.color == Color(0.0f, 0.0f, 0.0f, 1.0f), !nextHasScene);
        engine.Destroy(next);
        Frames(1);
    }
}

}  // namespace
}  // namespace turnery::testing
