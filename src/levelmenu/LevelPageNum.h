#pragma once
// LevelPageNum: a label with the number of the level menu's page, "Page 2".

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace turnery {

class LevelMenu;

namespace ui {
class Text;
}

class LevelPageNum : public Component {
  public:
    /// Text before the number.
    std::string prefix;

    /// The number as shown: the shortest decimal form (2, 2.5).
    static std::string FormatPage(float page);

  protected:
    /// Finds the scene's menu (logs "No LevelMenu Exists." without one) and the first Text
    /// at or below its object, adding one to its own object when there is none.
    void OnStart() override;
    /// Shows prefix and the menu's page.
    void OnPhysicsStep() override;

  private:
    Ref<LevelMenu> menu_;
    Ref<ui::Text> text_;
};

}  // namespace turnery
