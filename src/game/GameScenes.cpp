/*
 * Checks the two supplied builders, then registers four scenes under fixed indices, along with the
 * templates the level menu uses.
 */
#include "game/GameScenes.h"

#include <stdexcept>

#include "game/LevelMenuScene.h"
#include "game/ShowroomScene.h"
#include "progress/LevelData.h"

namespace turnery {

void GameScenes::Register(Engine& engine, Builders builders) {
    // Both checks come before the first registration, so a missing builder throws with the engine
    // untouched.
    if (!builders.home) throw std::invalid_argument("GameScenes: no builder for the home screen");
    if (!builders.play) throw std::invalid_argument("GameScenes: no builder for the play scene");
    // The home screen's play button plays the record's level, not one chosen on the menu.
    engine.RegisterScene(kHome, kHomeName, [home = std::move(builders.home)](Engine& e) {
        // Reset on each load, before the builder runs, so the home content never sees an old
        // choice.
        LevelData::setCurrentLevelNum(0);
        home(e);
    });
    engine.RegisterScene(kPlay, kPlayName, std::move(builders.play));
    LevelMenuScene::RegisterTemplates(engine);
    engine.RegisterScene(kLevelMenu, kLevelMenuName, [](Engine& e) { LevelMenuScene::Build(e); });
    engine.RegisterScene(kShowroom, kShowroomName, [](Engine& e) { ShowroomScene::Build(e); });
}

}  // namespace turnery
