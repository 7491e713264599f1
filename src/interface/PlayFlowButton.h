#pragma once
// PlayFlowButton: binds the Button on its object to the play system.
//
// The next-state button moves the level on (PlaySystem::CreateOrChangeToNextState); the reset
// button and the try-again panel's button restart the level (PlaySystem::ResetState). The
// action is added at creation after the button's authored ones.

#include "platform/core/Component.h"

namespace turnery {

class PlayFlowButton : public Component {
  public:
    /// What a press does.
    enum class Action {
        NextState,  ///< moves the level to its next phase
        Reset       ///< loads the play scene again
    };

    /// What a press does. Authored.
    Action action = Action::Reset;

  protected:
    /// Adds the action to the Button on this object; throws std::logic_error naming the
    /// object when there is none.
    void OnCreate() override;
};

}  // namespace turnery
