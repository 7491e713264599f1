/*
 * Passes a button press on to the level menu found at start, as a page change of pageDelta.
 */
#include "levelmenu/ChangePageButton.h"

#include "levelmenu/LevelMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace turnery {

void ChangePageButton::OnStart() {
    menu_ = engine().FindObjectOfType<LevelMenu>();
    if (!menu_) Log::Error("No LevelMenu Exists.");
}

void ChangePageButton::Press() {
    if (LevelMenu* menu = menu_.Get()) menu->ChangePage(pageDelta);
}

}  // namespace turnery
