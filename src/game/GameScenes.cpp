#include "game/GameScenes.h"

#include <stdexcept>

namespace turnery {

void GameScenes::Register(Engine& engine, Builders builders) {
    if (!builders.home) throw std::invalid_argument("GameScenes: no builder for the home screen");
    if (!builders.play) throw std::invalid_argument("GameScenes: no builder for the play scene");
    engine.RegisterScene(kHome, kHomeName, std::move(builders.home));
    engine.RegisterScene(kPlay, kPlayName, std::move(builders.play));
}

}  // namespace turnery
