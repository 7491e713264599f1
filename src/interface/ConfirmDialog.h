#pragma once
// ConfirmDialog: asks the player before a button throws work away.
//
//   dialog.Ask("Start this piece again?", "Start again", [] { play.RestartLevel(); });
//
// The dialog's object covers the whole screen with a dim veil that takes every touch, so
// neither the chisel, the brush nor a button under it hears a finger while it is open. Over
// the veil sit the question, the confirming button (labelled for what it does) and "Cancel".
// The confirming button closes the dialog and then runs the action; "Cancel" only closes it.
// Asking again while open replaces the question and the action. Both buttons ignore a press
// in their first 0.3 s on screen (the button's own guard), so the tap that opened the dialog
// cannot answer it.

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace turnery {

class ConfirmDialog : public Component {
  public:
    /// The question. Authored; required.
    Ref<ui::Text> question;
    /// The button that confirms, and its label. Authored; required.
    Ref<ui::Button> confirmButton;
    Ref<ui::Text> confirmLabel;
    /// The button that closes the dialog without acting. Authored; required.
    Ref<ui::Button> cancelButton;

    /// Shows the dialog with `text` and a confirming button labelled `confirm` that runs
    /// `onConfirm` after closing the dialog.
    void Ask(std::string text, std::string confirm, std::function<void()> onConfirm);
    /// Hides the dialog and forgets the action.
    void Close();
    /// True while the dialog is shown.
    bool IsOpen() const;

  protected:
    /// Checks the references and binds the two buttons. Throws std::logic_error naming the
    /// object and the missing field.
    void OnCreate() override;

  private:
    void Confirm();

    std::function<void()> action_;
};

}  // namespace turnery
