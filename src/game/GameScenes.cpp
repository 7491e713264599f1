#include "game/GameScenes.h"

#include <stdexcept>

#include "game/LevelMenuScene.h"
#include "game/ShopScene.h"
#include "game/ShowroomScene.h"
#include "progress/DailyPiece.h"
#include "progress/LevelData.h"

namespace turnery {

void GameScenes::Register(Engine& engine, Builders builders) {
    if (!builders.home) throw std::invalid_argument("GameScenes: no builder for the home screen");
    if (!builders.play) throw std::invalid_argument("GameScenes: no builder for the play scene");
    // The home screen's play button plays the record's level, not one chosen on the menu nor
    // a day's piece.
    engine.RegisterScene(kHome, kHomeName, [home = std::move(builders.home)](Engine& e) {
        LevelData::setCurrentLevelNum(0);
        DailyPiece::Clear();
        home(e);
    });
    engine.RegisterScene(kPlay, kPlayName, std::move(builders.play));
    LevelMenuScene::RegisterTemplates(engine);
    engine.RegisterScene(kLevelMenu, kLevelMenuName, [](Engine& e) { LevelMenuScene::Build(e); });
    engine.RegisterScene(kShowroom, kShowroomName, [](Engine& e) { ShowroomScene::Build(e); });
    engine.RegisterScene(kShop, kShopName, [](Engine& e) { ShopScene::Build(e); });
}

}  // namespace turnery
