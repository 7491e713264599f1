// The two menu helpers that keep their choice in process-wide counters.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "progress/LevelController.h"
#include "progress/MainMenuLevels.h"

namespace turnery {
namespace {

// Scene 0 holds three inactive level objects and a controller listing them, and scene 1 holds one
// unrelated object. The chosen number lives in the static LvlNo, so it outlasts scenes and tests
// and is zeroed on both sides of each test.
class LevelControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LevelController::LvlNo = 0;
        engine.RegisterScene(0, "Levels", [this](Engine& e) {
            for (const char* name : {"Level0", "Level1", "Level2"}) {
                // Created inactive, so a true in Active() can only come from a later activation.
                levels.push_back(&e.CreateObject(name, /*active=*/false));
            }
            e.CreateObject("Controller")
                .AddConfiguredComponent<LevelController>([this](LevelController& c) {
                    // List order is the numbering: LvlNo 2 selects the third object, "Level2".
                    for (GameObject* level : levels) c.LvlList.emplace_back(level);
                });
        });
        engine.RegisterScene(1, "Other", [](Engine& e) { e.CreateObject("Other"); });
    }
    void TearDown() override { LevelController::LvlNo = 0; }

    std::vector<bool> Active() const {
        std::vector<bool> active;
        for (GameObject* level : levels) active.push_back(level->ActiveSelf());
        return active;
    }

    // Declared before the engine, so it is destroyed after it and still exists while the engine
    // shuts down.
    LogCapture log;
    Engine engine;
    std::vector<GameObject*> levels;
};

TEST_F(LevelControllerTest, ActivatesTheChosenLevelObjectOnly) {
    // This controller only stores the choice; the one built with scene 0 acts on it.
    engine.CreateObject("Menu").AddComponent<LevelController>().SetLevel(2);
    EXPECT_EQ(LevelController::LvlNo, 2);  // kept for the next scene
    engine.LoadScene(0);
    engine.Step(0.016f);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, true}));
}

TEST_F(LevelControllerTest, DoesNothingWhileTwoScenesAreLoaded) {
    // A valid index, so the three false values come from the second scene and not from a bad
    // number.
    LevelController::LvlNo = 1;
    engine.LoadScene(0);
    engine.LoadSceneAdditive(1);
    engine.Step(0.016f);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false}));
}

TEST_F(LevelControllerTest, ALevelOutsideTheListIsAnErrorAndActivatesNothing) {
    // One past the last index (the list holds 0 to 2) and one below the first.
    for (int bad : {3, -1}) {
        // Each load of scene 0 appends three pointers. Without clearing, the second round would
        // list six, the first three from the previous load.
        levels.clear();
        LevelController::LvlNo = bad;
        engine.LoadScene(0);
        engine.Step(0.016f);
        EXPECT_EQ(Active(), (std::vector<bool>{false, false, false})) << bad;
        auto* controller = engine.FindObject("Controller")->GetComponent<LevelController>();
        EXPECT_TRUE(controller->HasFailed()) << bad;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "outside the 3 level objects"));
}

class MainMenuLevelsTest : public ::testing::Test {
  protected:
    void SetUp() override { MainMenuLevels::x = 0; }
    void TearDown() override { MainMenuLevels::x = 0; }

    /// Builds a main menu as authored (menu hidden, start button shown) and runs its start.
    void StartMenu() {
        // Each call repoints menu and startButton at new objects, so the checks after a second
        // call look at the second menu.
        menu = &engine.CreateObject("Menu", /*active=*/false);
        startButton = &engine.CreateObject("StartButton");
        engine.CreateObject("MainMenu")
            .AddConfiguredComponent<MainMenuLevels>([this](MainMenuLevels& m) {
                m.Menu = menu;
                m.StartButton = startButton;
            });
        engine.Step(0.016f);
    }

    Engine engine;
    GameObject* menu = nullptr;
    GameObject* startButton = nullptr;
};

TEST_F(MainMenuLevelsTest, FirstVisitShowsTheStartButtonAndLaterOnesTheMenu) {
    StartMenu();
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_TRUE(startButton->ActiveSelf());
    EXPECT_EQ(MainMenuLevels::x, 1);

    // The counter is now 1, left by the first start, which is what makes this one show the menu
    // instead of the button.
    StartMenu();
    EXPECT_TRUE(menu->ActiveSelf());
    EXPECT_FALSE(startButton->ActiveSelf());
    EXPECT_EQ(MainMenuLevels::x, 2);
}

}  // namespace
}  // namespace turnery
