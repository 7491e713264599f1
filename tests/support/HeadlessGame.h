#pragma once
// HeadlessGame and UseFreshDataFolder: the whole game on a headless screen, as the desktop
// program puts it together, for tests that play it from its home screen.
//
//   UseFreshDataFolder("MyRun");                 // an empty data folder: a fresh record
//   HeadlessBackend backend({180, 320, 1.0f / 30.0f, 0});
//   HeadlessGame game(backend, 180, 320);
//   game.engine.LoadScene(GameScenes::kHome);
//   FrameLoop::Run(game.engine, backend, loop);

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "game/GameScenes.h"
#include "game/PlayScene.h"
#include "home/HomeScene.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/screen/Renderer.h"
#include "platform/storage/PersistentData.h"

namespace turnery {

/// Makes the folder `name` inside the current data folder, emptied, the data folder from here
/// on (TURNERY_DATA_DIR); returns it.
inline std::filesystem::path UseFreshDataFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(PersistentData::Folder()) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    setenv("TURNERY_DATA_DIR", folder.c_str(), 1);
    return folder;
}

/// An engine on a `width` × `height` screen drawing through the backend's device, with the
/// game's home and play scenes registered; no scene is loaded yet, so a test can install what
/// it listens with first. The render callback is cleared before the renderer goes.
class HeadlessGame {
  public:
    HeadlessGame(HeadlessBackend& backend, int width, int height) : renderer(backend.Device()) {
        engine.GetInput().SetScreenSize(width, height);
        renderer.Install(engine);
        GameScenes::Register(engine, {.home = [](Engine& e) { HomeScene::Build(e); },
                                      .play = [](Engine& e) { PlayScene::Build(e); }});
    }
    ~HeadlessGame() { engine.SetRenderCallback({}); }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Engine engine;
    Renderer renderer;
};

}  // namespace turnery
