/*
 * Checks once, at start, whether a level follows the current one, and if none does, makes the
 * button on its object unpressable and its label black.
 */
#include "levelmenu/DisableNextLevel.h"

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/LevelData.h"

namespace turnery {

void DisableNextLevel::OnStart() {
    auto* button = gameObject().GetComponent<ui::Button>();
    if (button == nullptr) {
        throw std::logic_error("DisableNextLevel on '" + gameObject().Name() + "': no Button");
    }
    // getSceneName answering with the menu scene is taken to mean that the next level has none of
    // its own.
    if (LevelData::getSceneName(LevelData::getCurrentLevelNum() + 1) !=
        LevelData::kLevelMenuScene) {
        return;
    }
    button->interactable = false;
    if (auto* label = gameObject().GetComponentInChildren<ui::Text>()) {
        label->color = Color(0.0f, 0.0f, 0.0f, 1.0f);
    }
}

}  // namespace turnery
