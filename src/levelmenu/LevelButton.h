#pragma once
// LevelButton: a button of the level-select menu.
//
// So far it holds only the menu's unlock marker, lastLvl: a level button whose level number
// equals it is unlocked when the menu builds it. The evaluation panel raises it when a level
// is completed; it is process-wide and survives scene loads.

#include "platform/Component.h"

namespace turnery {

class LevelButton : public Component {
  public:
    /// Number of the level unlocked last (levels count from 1); 1 at program start.
    static int lastLvl;
};

}  // namespace turnery
