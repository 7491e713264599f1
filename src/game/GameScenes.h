#pragma once
// GameScenes: the game's scene list.
//
//   GameScenes::Register(engine, {.play = [](Engine& e) { LatheScene::Build(e); }});
//   engine.LoadScene(GameScenes::kHome);
//
// Scene 1 is the play scene: the reset button reloads it. Scene 0 is where an evaluated level
// returns to; until the game has a home screen it goes straight on to the play scene, whose
// play system then starts the level the player record holds.

#include <functional>

#include "platform/Engine.h"

namespace turnery {

class GameScenes {
  public:
    /// Scene loaded after an evaluated level.
    static constexpr int kHome = 0;
    /// The play scene, reloaded by the reset button.
    static constexpr int kPlay = 1;
    static constexpr const char* kHomeName = "Home";
    static constexpr const char* kPlayName = "Play";

    /// The builders of the scenes whose content is made elsewhere.
    struct Builders {
        /// Builds the play scene into the engine's active scene; required.
        Engine::SceneBuilder play;
    };

    /// Registers every scene of the game. Throws std::invalid_argument without a play builder.
    static void Register(Engine& engine, Builders builders);
};

}  // namespace turnery
