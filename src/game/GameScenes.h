#pragma once
// GameScenes: the game's scene list.
//
//   GameScenes::Register(engine, {.home = [](Engine& e) { HomeScene::Build(e); },
//                                 .play = [](Engine& e) { PlayScene::Build(e); }});
//   engine.LoadScene(GameScenes::kHome);
//
// Scene 0 is the home screen: the game opens there, and an evaluated level returns to it.
// Scene 1 is the play scene: the home screen's play button opens it, the reset button
// reloads it, and its play system starts the level the player record holds, or the one
// chosen on the level menu. Scene 2, "LevelMenu", is the level menu (LevelMenuScene); the
// home screen's "Levels" button opens it. Scene 3, "Showroom", shows the pieces the player
// finished (ShowroomScene); the home screen's "Showroom" button opens it. Loading the home screen clears the menu's choice.

#include <functional>

#include "platform/core/Engine.h"

namespace turnery {

class GameScenes {
  public:
    /// The home screen: the first scene, and the one loaded after an evaluated level.
    static constexpr int kHome = 0;
    /// The play scene, reloaded by the reset button.
    static constexpr int kPlay = 1;
    /// The level-select menu.
    static constexpr int kLevelMenu = 2;
    /// The player's finished pieces (ShowroomScene).
    static constexpr int kShowroom = 3;
    static constexpr const char* kHomeName = "Home";
    static constexpr const char* kPlayName = "Play";
    static constexpr const char* kLevelMenuName = "LevelMenu";
    static constexpr const char* kShowroomName = "Showroom";

    /// The builders of the scenes whose content is made elsewhere.
    struct Builders {
        /// Builds the home screen into the engine's active scene; required.
        Engine::SceneBuilder home;
        /// Builds the play scene into the engine's active scene; required.
        Engine::SceneBuilder play;
    };

    /// Registers every scene of the game. Throws std::invalid_argument when a builder is
    /// missing.
    static void Register(Engine& engine, Builders builders);
};

}  // namespace turnery
