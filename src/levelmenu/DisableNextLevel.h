#pragma once
// DisableNextLevel: switches off a level scene's "next level" button when the next level has
// no scene recorded (its menu button was never set up), and shows its label in black.

#include "platform/core/Component.h"

namespace turnery {

class DisableNextLevel : public Component {
  protected:
    /// Checks the next level's scene. Throws std::logic_error without a Button.
    void OnStart() override;
};

}  // namespace turnery
