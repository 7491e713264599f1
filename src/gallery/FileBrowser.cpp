/*
 * Holds the state of one dialog: a current folder with its listing, a filter, a name field and an
 * outcome. Every move to another folder goes through OpenFolder, which updates the texts and then
 * has Relist replace the listing. A pick goes through Submit, which trims the name, records it and
 * lets Check decide. The outcome leaves Open once and never returns to it.
 */
#include "gallery/FileBrowser.h"

#include <system_error>

#include "platform/core/Log.h"

namespace turnery::Gallery {

namespace fs = std::filesystem;

std::optional<std::string> FileBrowser::ImagePath;

FileBrowser::Settings& FileBrowser::SharedSettings() {
    static Settings settings;
    return settings;
}

void FileBrowser::Settings::SetFilters(bool allFiles, std::vector<FileFilter> filters) {
    filters_.clear();
    if (allFiles) filters_.push_back(FileFilter::AllFiles());
    for (FileFilter& filter : filters) filters_.push_back(std::move(filter));
    if (filters_.empty()) filters_.push_back(FileFilter::AllFiles());  // always one to show
    // An old index could lie beyond the new list, so it goes back to the first filter.
    // SetDefaultFilter therefore has to come after SetFilters.
    defaultFilter_ = 0;
}

void FileBrowser::Settings::SetExcludedExtensions(std::vector<std::string> extensions) {
    excluded_ = std::move(extensions);
}

bool FileBrowser::Settings::SetDefaultFilter(const std::string& extension) {
    for (std::size_t i = 0; i < filters_.size(); ++i) {
        if (filters_[i].Holds(extension)) {
            defaultFilter_ = i;
            return true;
        }
    }
    return false;
}

bool FileBrowser::Settings::AddQuickLink(QuickLink link) {
    for (QuickLink& existing : quickLinks_) {
        if (existing.name == link.name) {
            existing.path = std::move(link.path);
            return false;
        }
    }
    quickLinks_.push_back(std::move(link));
    return true;
}

std::string FileBrowser::Trimmed(const std::string& text) {
    const char* blanks = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    // For "  a.png " the first kept index is 2 and the last is 6, so 5 characters are taken.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Every path through the constructor ends in OpenFolder, so listing_ is set from here on; Tap and
// Listing use it without a null check.
FileBrowser::FileBrowser(const Settings& settings, const fs::path& home)
    : settings_(settings), filter_(settings.DefaultFilter()) {
    for (std::size_t i = 0; i < settings_.QuickLinks().size(); ++i) {
        if (OpenQuickLink(i)) return;
    }
    std::error_code error;
    OpenFolder(!home.empty() && fs::is_directory(home, error) ? home : fs::path("/"));
}

void FileBrowser::OpenFolder(const fs::path& folder) {
    std::error_code error;
    fs::path absolute = fs::absolute(folder, error);
    if (error) absolute = folder;
    // "/a/b/../c/" becomes "/a/c/", and the loop below drops the last slash. With the slash left
    // on, parent_path would give "/a/c" and Up would not leave the folder.
    absolute = absolute.lexically_normal();
    std::string text = absolute.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    folder_ = fs::path(text);
    folderText_ = text;
    refusal_.clear();
    ImagePath = folderText_;
    Log::Info(folderText_);
    Relist();
}

void FileBrowser::Relist() {
    // Shared by all browsers, so the first listing of a new dialog also differs from the last one
    // of the dialog before.
    static std::size_t lastListingId = 0;
    listingId_ = ++lastListingId;
    // The previous listing is destroyed here, and references into its entries end with it.
    listing_ = std::make_unique<FolderListing>(folder_, settings_.Filters()[filter_],
                                               settings_.ExcludedExtensions());
}

bool FileBrowser::Up() {
    const fs::path parent = folder_.parent_path();
    // The parent of "/" is "/" itself, which is how the root is recognised.
    if (parent.empty() || parent == folder_) return false;
    OpenFolder(parent);
    return true;
}

bool FileBrowser::OpenQuickLink(std::size_t index) {
    if (index >= settings_.QuickLinks().size()) return false;
    const fs::path& path = settings_.QuickLinks()[index].path;
    std::error_code error;
    if (path.empty() || !fs::is_directory(path, error)) return false;
    OpenFolder(path);
    return true;
}

bool FileBrowser::Tap(std::size_t index) {
    const std::vector<FolderListing::Entry>& entries = listing_->Entries();
    if (index >= entries.size()) return false;
    const FolderListing::Entry& entry = entries[index];
    if (entry.folder) {
        if (!entry.readable) return false;
        // The joined path is a temporary made before the call, so it outlives the listing that
        // `entry` points into.
        OpenFolder(folder_ / entry.name);
        return true;
    }
    nameField = entry.name;
    return true;
}

void FileBrowser::ChooseFilter(std::size_t index) {
    // Choosing the current filter again keeps the listing and what it has read so far.
    if (index >= settings_.Filters().size() || index == filter_) return;
    filter_ = index;
    Relist();
}

// Returns the reason for a refusal, or empty text. The form of the name is tested before it is
// joined to the folder, because joining an absolute path would replace the folder altogether.
std::string FileBrowser::Check(const std::string& name) const {
    if (name.empty()) return "Type or tap the name of a picture";
    if (name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return "Pick a file in this folder";
    }
    const FileFilter excluded{"", settings_.ExcludedExtensions()};
    if (!settings_.ExcludedExtensions().empty() && excluded.Passes(name)) {
        return "Files of this kind cannot be opened";
    }
    std::error_code error;
    // With an error code a missing file does not throw; its status is simply not that of a regular
    // file, and it is refused below.
    const fs::file_status status = fs::status(folder_ / name, error);
    if (fs::is_directory(status)) return "'" + name + "' is a folder";
    if (!fs::is_regular_file(status)) return "There is no file '" + name + "' here";
    if (!settings_.Filters()[filter_].Passes(name)) {
        return "'" + name + "' is not " + settings_.Filters()[filter_].Label();
    }
    return {};
}

bool FileBrowser::Submit() {
    // After a pick or a cancel a further submit changes nothing, not even ImagePath.
    if (outcome_ != Outcome::Open) return false;
    const std::string name = Trimmed(nameField);
    Log::Info(name);
    ImagePath = folderText_ + "/" + name;
    refusal_ = Check(name);
    if (!refusal_.empty()) return false;
    picked_ = folder_ / name;
    outcome_ = Outcome::Picked;
    return true;
}

void FileBrowser::Cancel() {
    // A cancel that comes after a pick leaves the pick standing.
    if (outcome_ == Outcome::Open) outcome_ = Outcome::Cancelled;
}

}  // namespace turnery::Gallery
