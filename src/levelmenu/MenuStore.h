#pragma once
// MenuStore: the preferences store that the level-select menu keeps its records in.
//
// The menu's records, switches and page live in the game's shared preferences store. Tests
// (and a browser build with its own storage) install another store for as long as they need
// it; Install(nullptr) goes back to the shared one.
//
//   MenuStore::Get().SetInt("currentLevelNum", 0);

#include "platform/Preferences.h"

namespace turnery {

class MenuStore {
  public:
    /// The installed store, else the game's shared one. Not owned by the caller.
    static Preferences& Get();
    /// Makes `store` (not owned; it must outlive its use) the menu's store; none restores the
    /// shared one.
    static void Install(Preferences* store);
};

}  // namespace turnery
