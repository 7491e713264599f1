#include "levelmenu/LevelPageNum.h"

#include <charconv>

#include "levelmenu/LevelMenu.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace turnery {

std::string LevelPageNum::FormatPage(float page) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, page);
    return std::string(digits, result.ptr);
}

void LevelPageNum::OnStart() {
    menu_ = engine().FindObjectOfType<LevelMenu>();
    if (!menu_) Log::Error("No LevelMenu Exists.");
    ui::Text* text = gameObject().GetComponentInChildren<ui::Text>();
    if (text == nullptr) text = &gameObject().AddComponent<ui::Text>();
    text_ = text;
}

void LevelPageNum::OnPhysicsStep() {
    LevelMenu* menu = menu_.Get();
    ui::Text* text = text_.Get();
    if (menu == nullptr || text == nullptr) return;
    text->text = prefix + FormatPage(menu->selectedLevelPage);
}

}  // namespace turnery
