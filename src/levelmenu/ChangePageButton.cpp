/*
 * Forwards a press to the level menu found at start; without one, the error is logged at start and
 * presses do nothing.
 */
#include "levelmenu/ChangePageButton.h"

#include "levelmenu/LevelMenu.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace turnery {

void ChangePageButton::OnStart() {
    menu_ = engine().FindObjectOfType<LevelMenu>();
    if (!menu_) Log::Error("No LevelMenu Exists.");
}

void ChangePageButton::Press() {
    if (LevelMenu* menu = menu_.Get()) menu->ChangePage(pageDelta);
}

}  // namespace turnery
