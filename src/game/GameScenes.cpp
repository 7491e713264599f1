#include "game/GameScenes.h"

#include <stdexcept>

namespace turnery {

void GameScenes::Register(Engine& engine, Builders builders) {
    if (!builders.play) throw std::invalid_argument("GameScenes: no builder for the play scene");
    engine.RegisterScene(kHome, kHomeName, [](Engine& e) {
        // Asked for from inside a scene build, the load waits for the next frame's start.
        e.LoadScene(kPlay);
    });
    engine.RegisterScene(kPlay, kPlayName, std::move(builders.play));
}

}  // namespace turnery
