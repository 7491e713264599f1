#pragma once
// ChangePageButton: a button that turns the scene's level menu a page on (or back). At the
// end it cannot turn towards (the first page for a back button, the last for a next one) its
// Button is not interactable (its picture takes the disabled tint) and the pictures on its
// children are dimmed to kDimmedAlpha, so the player sees there is nothing more that way.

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
    /// Whether the menu has a page in this button's direction from the one it shows.
    bool CanTurn() const;

    /// Opacity of the children's pictures while there is no page to turn to.
    static constexpr float kDimmedAlpha = 0.35f;

  protected:
    /// Finds the scene's menu; logs "No LevelMenu Exists." when there is none.
    void OnStart() override;
    /// Follows the menu's page: interactable and bright only while CanTurn().
    void OnFrame() override;

  private:
    Ref<LevelMenu> menu_;
};

}  // namespace turnery
