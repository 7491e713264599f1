#pragma once
// LevelTitle: a level scene's heading, "Level " and the number of the level being played.

#include "platform/core/Component.h"

namespace turnery {

class LevelTitle : public Component {
  protected:
    /// Sets the Text on its own object to "Level " + the current level number. Throws
    /// std::logic_error without a Text.
    void OnCreate() override;
};

}  // namespace turnery
