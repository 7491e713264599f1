#pragma once
// LD: one level of the level-select menu, as the menu's page builder reads it.

#include <string>

namespace turnery {

struct LD {
    /// Level number, from 1.
    int levelNum = 0;
    /// Name shown on the button (when the button shows names).
    std::string levelName;
    /// Scene the level's button opens.
    std::string sceneName;
};

}  // namespace turnery
