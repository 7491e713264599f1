#pragma once
// ChangePageButton: a button that turns the scene's level menu a page on (or back).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace turnery {

class LevelMenu;

class ChangePageButton : public Component {
  public:
    /// Pages to move: 1 for a next button, −1 for a back button.
    int pageDelta = 1;

    /// Bound to the button: the menu's ChangePage(pageDelta); nothing without a menu.
    void Press();

  protected:
    /// Finds the scene's menu; logs "No LevelMenu Exists." when there is none.
    void OnStart() override;

  private:
    Ref<LevelMenu> menu_;
};

}  // namespace turnery
