/*
 * Keeps a label in step with the level menu by polling: the menu and the Text are looked up once
 * at start, then the text is rewritten from selectedLevelPage every physics step. The menu
 * therefore needs no knowledge of its labels.
 */
#include "levelmenu/LevelPageNum.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "levelmenu/LevelMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace turnery {

std::string LevelPageNum::FormatPage(float page) {
    char digits[32];
#ifdef __EMSCRIPTEN__
    // The browser build's C++ library has no floating-point to_chars: the shortest %g text
    // that reads back as the same float.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(digits, sizeof digits, "%.*g", precision, static_cast<double>(page));
        if (std::strtof(digits, nullptr) == page) break;
    }
    return digits;
#else
    const auto result = std::to_chars(digits, digits + sizeof digits, page);
    // to_chars writes no terminating zero, so the end of the text has to come from result.ptr.
    return std::string(digits, result.ptr);
#endif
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
    // Without a menu or a Text the step does nothing, and the label keeps what it showed.
    if (menu == nullptr || text == nullptr) return;
    text->text = prefix + FormatPage(menu->selectedLevelPage);
}

}  // namespace turnery
