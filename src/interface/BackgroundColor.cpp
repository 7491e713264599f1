#include "interface/BackgroundColor.h"

#include <stdexcept>
#include <string>

#include "events/GUIEventDispatcher.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "progress/LevelManager.h"

namespace turnery {

int BackgroundColor::ColorIndex(int levelIndex, int count) {
    if (count <= 0) {
        throw std::out_of_range("BackgroundColor: no colours to choose from");
    }
    // A level below 1 is no level, even where the remainder happens to be 0 (level -2 of 3).
    if (levelIndex < 1) {
        throw std::out_of_range("BackgroundColor: level " + std::to_string(levelIndex) +
                                " gives no colour index (levels count from 1)");
    }
    const int index = (levelIndex - 1) % count;
    return index;
}

void BackgroundColor::ChangeColor(const GUIEventPayload& /*param*/) {
    const PlayerData* record = LevelManager::Instance().PlayerData();
    if (record == nullptr) {
        throw std::logic_error("BackgroundColor on '" + gameObject().Name() +
                               "': no player record has been loaded");
    }
    int index = 0;
    try {
        index = ColorIndex(record->levelIndex, static_cast<int>(colorCache.size()));
    } catch (const std::out_of_range& error) {
        throw std::out_of_range(std::string(error.what()) + " (object '" + gameObject().Name() +
                                "', " + std::to_string(colorCache.size()) + " colours)");
    }
    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    if (renderer == nullptr) {
        throw std::logic_error("BackgroundColor on '" + gameObject().Name() +
                               "': the object has no mesh renderer");
    }
    renderer->MaterialInstance().SetColor("_Color", colorCache[static_cast<std::size_t>(index)]);
}

void BackgroundColor::OnStart() {
    GUIEventDispatcher::Instance().RegisterEvent(
        GUIEventID::StartLevel, GUIEventCallback::Bind<&BackgroundColor::ChangeColor>(this));
}

void BackgroundColor::OnDestroy() {
    // The canvas clears the dispatcher with its scene; leaving it here as well keeps a
    // background without a canvas (or destroyed on its own) from being called after its end.
    GUIEventDispatcher::Instance().RemoveEvent(
        GUIEventID::StartLevel, GUIEventCallback::Bind<&BackgroundColor::ChangeColor>(this));
}

}  // namespace turnery
