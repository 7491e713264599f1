#pragma once
// FileBrowserDialog: the file browser as a dialog that stays open across frames.
//
//   dialog.ShowLoadDialog(FileBrowser::SharedSettings(), "Select Your Picture", "Load");
//   co_await WaitUntil{[&] { return !dialog.IsOpen(); }};
//   if (dialog.Browser()->GetOutcome() == FileBrowser::Outcome::Picked) ...
//
// Showing it activates its object (a full-screen panel, see FileBrowserView) and opens a
// FileBrowser, which starts in the first quick link's folder or in `home`. While open, each
// frame reads the next FolderListing::kStepEntries entries of the folder, so a folder of
// thousands of files lists without a stall. A pick or a cancel closes it: the object is
// deactivated again and the browser's state stays readable until the next dialog.

#include <filesystem>
#include <memory>
#include <string>

#include "gallery/FileBrowser.h"
#include "platform/core/Component.h"

namespace turnery::Gallery {

class FileBrowserDialog : public Component {
  public:
    /// Where a dialog starts without a quick link that exists; empty: the HOME environment
    /// variable's folder, else the root.
    std::filesystem::path home;

    /// Opens a load dialog for one file with `settings` (copied), `title` and the submit
    /// button's `submitText`. False, changing nothing, while a dialog is open.
    bool ShowLoadDialog(const FileBrowser::Settings& settings, std::string title,
                        std::string submitText);
    /// True from ShowLoadDialog until a pick or a cancel.
    bool IsOpen() const { return open_; }
    /// The open or last dialog's state; none before the first.
    FileBrowser* Browser() const { return browser_.get(); }
    /// The open or last dialog's title.
    const std::string& Title() const { return title_; }
    /// The open or last dialog's submit button text.
    const std::string& SubmitText() const { return submitText_; }

    /// Submits the name field; closes the dialog when the name is accepted.
    void Submit();
    /// Closes the dialog without a pick.
    void Cancel();

  protected:
    /// Reads the next entries of the folder shown.
    void OnFrame() override;

  private:
    void Close();

    std::unique_ptr<FileBrowser> browser_;
    std::string title_;
    std::string submitText_;
    bool open_ = false;
};

}  // namespace turnery::Gallery
