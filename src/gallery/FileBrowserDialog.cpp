/*
 * Wraps one FileBrowser in an object that is active only while the dialog is open. The open_ flag
 * gates submitting, cancelling and the reading of entries.
 */
#include "gallery/FileBrowserDialog.h"

#include <cstdlib>

#include "platform/core/GameObject.h"

namespace turnery::Gallery {

bool FileBrowserDialog::ShowLoadDialog(const FileBrowser::Settings& settings, std::string title,
                                       std::string submitText) {
    if (open_) return false;
    std::filesystem::path start = home;
    if (start.empty()) {
        const char* fromEnvironment = std::getenv("HOME");
        start = fromEnvironment != nullptr ? fromEnvironment : "/";
    }
    // Replaces the last dialog's browser, so pointers obtained from Browser() before this call are
    // no longer valid.
    browser_ = std::make_unique<FileBrowser>(settings, start);
    title_ = std::move(title);
    submitText_ = std::move(submitText);
    open_ = true;
    gameObject().SetActive(true);
    return true;
}

void FileBrowserDialog::Submit() {
    // A refused name leaves the dialog open, with the reason in the browser.
    if (open_ && browser_->Submit()) Close();
}

void FileBrowserDialog::Cancel() {
    if (!open_) return;
    browser_->Cancel();
    Close();
}

void FileBrowserDialog::Close() {
    open_ = false;
    gameObject().SetActive(false);
}

void FileBrowserDialog::OnFrame() {
    if (open_) browser_->Listing().Step();
}

}  // namespace turnery::Gallery
