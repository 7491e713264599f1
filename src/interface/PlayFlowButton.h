#pragma once
// PlayFlowButton: binds the Button on its object to the play system.
//
// The next-state button moves the level on (PlaySystem::CreateOrChangeToNextState); the reset
// button and the try-again panel's button play the level again (PlaySystem::RestartLevel:
// after a pass the level just passed, never the next one); the home button goes home
// (PlaySystem::GoHome). Where a press would throw work away the button asks first through its
// dialog:
//   reset   while the piece is cut or painting began, and the level is not judged:
//           "Start this piece again?"
//   home    while the piece is cut and the level is not judged: "Leave this piece?"
//   next    in decal painting, on a piece that was never cut: "Finish without carving?"
// Without a dialog it acts at once. The action is added at creation after the button's
// authored ones.

#include "interface/ConfirmDialog.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace turnery {

class PlayFlowButton : public Component {
  public:
    /// What a press does.
    enum class Action {
        NextState,  ///< moves the level to its next phase
        Reset,      ///< plays the level again from the start
        Home        ///< leaves for the home screen
    };

    /// What a press does. Authored.
    Action action = Action::Reset;
    /// Asks before a press throws work away. Authored; optional.
    Ref<ConfirmDialog> dialog;

    /// Questions the dialog asks.
    static constexpr const char* kRestartQuestion = "Start this piece again?";
    static constexpr const char* kHomeQuestion = "Leave this piece?";
    static constexpr const char* kFinishQuestion = "Finish without carving?";

    /// Runs the button's action as a press does, asking first where it must.
    void Act();

  protected:
    /// Adds the action to the Button on this object; throws std::logic_error naming the
    /// object when there is none.
    void OnCreate() override;
};

}  // namespace turnery
