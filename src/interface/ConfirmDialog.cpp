/*
 * Runs one pending action behind a yes-or-no question. Ask stores the action and shows the object;
 * either button ends in Close, and Confirm runs the action afterwards.
 */
#include "interface/ConfirmDialog.h"

#include <stdexcept>
#include <utility>

#include "platform/core/GameObject.h"

namespace turnery {

void ConfirmDialog::OnCreate() {
    const char* missing = !question        ? "question"
                          : !confirmButton ? "confirmButton"
                          : !confirmLabel  ? "confirmLabel"
                          : !cancelButton  ? "cancelButton"
                                           : nullptr;
    if (missing != nullptr) {
        throw std::logic_error("ConfirmDialog on '" + gameObject().Name() + "': " + missing +
                               " is not assigned");
    }
    // The listeners hold a Ref instead of a bare pointer, so a press that arrives after the dialog
    // is destroyed does nothing.
    Ref<ConfirmDialog> self(this);
    confirmButton->AddListener([self] {
        if (ConfirmDialog* dialog = self.Get()) dialog->Confirm();
    });
    cancelButton->AddListener([self] {
        if (ConfirmDialog* dialog = self.Get()) dialog->Close();
    });
}

void ConfirmDialog::Ask(std::string text, std::string confirm, std::function<void()> onConfirm) {
    question->text = std::move(text);
    confirmLabel->text = std::move(confirm);
    action_ = std::move(onConfirm);
    gameObject().SetActive(true);
}

void ConfirmDialog::Close() {
    action_ = nullptr;
    gameObject().SetActive(false);
}

bool ConfirmDialog::IsOpen() const { return gameObject().ActiveSelf(); }

void ConfirmDialog::Confirm() {
    // Taken out first because Close empties action_. Running it last lets the action call Ask
    // again without the new question being closed.
    std::function<void()> action = std::move(action_);
    Close();
    if (action) action();
}

}  // namespace turnery
