/*
 * Writes the current level number into the heading once, at creation, so the number must be
 * recorded before then; later changes do not show.
 */
#include "levelmenu/LevelTitle.h"

#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/LevelData.h"

namespace turnery {

void LevelTitle::OnCreate() {
    auto* text = gameObject().GetComponent<ui::Text>();
    if (text == nullptr) {
        throw std::logic_error("LevelTitle on '" + gameObject().Name() + "': no Text");
    }
    text->text = "Level " + std::to_string(LevelData::getCurrentLevelNum());
}

}  // namespace turnery
