#pragma once
// MainMenuLevels: the first main menu after program start shows as authored, with its start
// button; every later visit opens with the menu shown and the start button hidden.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace turnery {

class MainMenuLevels : public Component {
  public:
    /// How many main menus have started since the program started; 0 at program start.
    static inline int x = 0;
    /// The menu object. Authored; needed from the second start on.
    ObjectRef Menu;
    /// The start button object. Authored; needed from the second start on.
    ObjectRef StartButton;

  protected:
    /// From the second start on, activates Menu and deactivates StartButton; counts the start.
    /// Throws std::logic_error when one of the two objects is needed and missing.
    void OnStart() override;
};

}  // namespace turnery
