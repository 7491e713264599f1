#pragma once
// FileBrowser: the file browser dialog's state, apart from how it is drawn.
//
//   FileBrowser::Settings& s = FileBrowser::SharedSettings();    // process-wide, kept
//   s.SetFilters(true, {FileFilter{"Resimler", {".jpg", ".png"}}});
//   FileBrowser browser(s, home);                  // starts in the first quick link's folder
//   browser.Tap(3);                                // a folder opens, a file fills the name
//   browser.Submit();                              // Picked() once the name is accepted
//   ... FileBrowser::ImagePath ...
//
// ImagePath, process-wide and none at program start, follows two rules:
//   1. each time the current folder is set, it becomes the folder's text as the path field
//      shows it (that text is also logged);
//   2. each time the name is submitted, the name field's text with the white space around it
//      removed is logged and ImagePath becomes the folder's text, "/" and that name; only
//      then is the name checked, and a refused name keeps the dialog open.
// So after a pick it names the picked file; after a cancel the folder shown last, or that
// folder with a name that was refused before the cancel.
//
// The browser goes only where the player takes it: into a listed folder, up to the parent,
// to a quick link or home. A submitted name is one plain name in the current folder: one
// with a "/", "." or "..", an excluded extension, one that names no regular file there or
// that the current filter does not pass is refused with a message for the dialog, and so is a
// file the settings' acceptFile refuses (the picture import reads it there, so a file that is
// no picture keeps the dialog open with the reason on screen).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gallery/FileFilter.h"
#include "gallery/FolderListing.h"

namespace turnery::Gallery {

class FileBrowser {
  public:
    /// A named shortcut to a folder.
    struct QuickLink {
        /// The text of its button.
        std::string name;
        /// The folder it opens, as given (a relative path is taken from the working folder).
        std::filesystem::path path;
    };

    /// What the dialog offers; the shared one is kept across dialogs.
    class Settings {
      public:
        /// Sets the filter choice: the browser's all-files filter first when `allFiles`, then
        /// `filters`. The first filter becomes the current one.
        void SetFilters(bool allFiles, std::vector<FileFilter> filters);
        /// Extensions (with their dot) never listed and never accepted, whatever the filter.
        void SetExcludedExtensions(std::vector<std::string> extensions);
        /// Makes the first filter holding `extension` the default. False when none does.
        bool SetDefaultFilter(const std::string& extension);
        /// Adds a quick link; one of the same name is pointed to the new path instead (so
        /// that the link asked for last is the one offered). False when it existed.
        bool AddQuickLink(QuickLink link);

        /// The filters in choice order.
        const std::vector<FileFilter>& Filters() const { return filters_; }
        /// Index of the default filter in Filters().
        std::size_t DefaultFilter() const { return defaultFilter_; }
        /// The excluded extensions.
        const std::vector<std::string>& ExcludedExtensions() const { return excluded_; }
        /// The quick links in the order added.
        const std::vector<QuickLink>& QuickLinks() const { return quickLinks_; }

        /// Asked about a file that passed every other check when it is submitted: the reason
        /// to refuse it, for the dialog, or empty to accept it. None: every such file.
        std::function<std::string(const std::filesystem::path&)> acceptFile;

      private:
        std::vector<FileFilter> filters_{FileFilter::AllFiles()};
        std::size_t defaultFilter_ = 0;
        std::vector<std::string> excluded_;
        std::vector<QuickLink> quickLinks_;
    };

    /// How the dialog stands.
    enum class Outcome { Open, Picked, Cancelled };

    /// The picked path, process-wide; none at program start. See the header comment.
    static std::optional<std::string> ImagePath;
    /// The settings every dialog of the program is shown with.
    static Settings& SharedSettings();

    /// Opens a dialog with `settings` (copied) in the first quick link's folder that exists,
    /// else in `home`, else in the root folder.
    FileBrowser(const Settings& settings, const std::filesystem::path& home);

    /// Sets the current folder (made absolute and tidied, not resolved) and starts listing it.
    void OpenFolder(const std::filesystem::path& folder);
    /// Opens the parent of the current folder; false at the root.
    bool Up();
    /// Opens quick link `index`; false when there is none or its folder does not exist.
    bool OpenQuickLink(std::size_t index);
    /// A tap on row `index` of the listing: a readable folder opens, a file's name fills the
    /// name field. False when nothing happened (no such row, an unreadable folder).
    bool Tap(std::size_t index);
    /// Chooses filter `index` of the settings and lists the folder again with it.
    void ChooseFilter(std::size_t index);
    /// Submits the name field (see the header comment). True when the dialog closed with a
    /// pick; otherwise Refusal() says why.
    bool Submit();
    /// Closes the dialog without a pick.
    void Cancel();

    /// The folder's text as the path field shows it.
    const std::string& FolderText() const { return folderText_; }
    /// The current folder.
    const std::filesystem::path& Folder() const { return folder_; }
    /// The listing of the current folder; Step it to read more.
    FolderListing& Listing() { return *listing_; }
    /// Names the current listing: a new folder or filter gets a number no listing of the
    /// program had before.
    std::size_t ListingId() const { return listingId_; }
    /// The settings the dialog was opened with.
    const Settings& GetSettings() const { return settings_; }
    /// Index of the current filter in GetSettings().Filters().
    std::size_t Filter() const { return filter_; }
    /// The file-name field's text, as typed or filled by a tap.
    std::string nameField;
    /// Why the last submit was refused; empty after an accepted one or a new folder.
    const std::string& Refusal() const { return refusal_; }
    /// How the dialog stands.
    Outcome GetOutcome() const { return outcome_; }
    /// The picked file, once the outcome is Picked.
    const std::filesystem::path& Picked() const { return picked_; }

    /// `text` without the white space at its ends.
    static std::string Trimmed(const std::string& text);

  private:
    void Relist();
    std::string Check(const std::string& name) const;

    Settings settings_;
    std::size_t filter_ = 0;
    std::filesystem::path folder_;
    std::string folderText_;
    std::unique_ptr<FolderListing> listing_;
    std::size_t listingId_ = 0;
    std::string refusal_;
    Outcome outcome_ = Outcome::Open;
    std::filesystem::path picked_;
};

}  // namespace turnery::Gallery
