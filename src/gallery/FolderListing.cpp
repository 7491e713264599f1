/*
 * Reads one folder in batches, keeping the rows sorted after every batch. The first Step opens the
 * folder, and each Step filters what it reads, sorts it and merges it into the rows already there.
 * Errors from opening or advancing the iterator end the listing and are kept as text.
 */
#include "gallery/FolderListing.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "gallery/NaturalOrder.h"

namespace turnery::Gallery {

namespace fs = std::filesystem;

FolderListing::FolderListing(fs::path folder, FileFilter filter,
                             std::vector<std::string> excludedExtensions)
    : folder_(std::move(folder)),
      filter_(std::move(filter)),
      excluded_(std::move(excludedExtensions)) {}

bool FolderListing::Before(const Entry& a, const Entry& b) {
    if (a.folder != b.folder) return a.folder;
    return NaturalOrder::Less(a.name, b.name);
}

bool FolderListing::Excluded(const std::string& name) const {
    const FileFilter excluded{"", excluded_};
    // A filter without extensions passes every name, so without the emptiness test an empty
    // exclusion list would hide all files.
    return !excluded_.empty() && excluded.Passes(name);
}

void FolderListing::Open() {
    opened_ = true;
    std::error_code error;
    it_ = fs::directory_iterator(folder_, fs::directory_options::none, error);
    if (error) {
        readable_ = false;
        // Makes Step return before it touches the iterator.
        complete_ = true;
        problem_ = "This folder cannot be read: " + error.message();
    }
}

bool FolderListing::Step(std::size_t budget) {
    if (!opened_) Open();
    if (complete_) return true;
    std::vector<Entry> batch;
    std::error_code error;
    // The budget counts skipped entries too, so a call may add no rows; 1300 entries at 512 a call
    // take three calls.
    for (std::size_t read = 0; read < budget && it_ != fs::directory_iterator(); ++read) {
        const fs::directory_entry& entry = *it_;
        std::string name = entry.path().filename().string();
        if (!name.empty() && name.front() != '.') {
            std::error_code typeError;
            // Both follow links, so a link to a folder is a folder and a broken link is
            // neither.
            if (entry.is_directory(typeError)) {
                const bool readable = ::access(entry.path().c_str(), R_OK | X_OK) == 0;
                batch.push_back({std::move(name), true, readable});
            } else if (entry.is_regular_file(typeError) && !Excluded(name) &&
                       filter_.Passes(name)) {
                batch.push_back({std::move(name), false, true});
            }
        }
        it_.increment(error);
        if (error) {
            problem_ = "This folder could not be read completely: " + error.message();
            // Ends the listing through the check below; rows already in the batch are still
            // merged.
            it_ = fs::directory_iterator();
            break;
        }
    }
    if (!batch.empty()) {
        std::sort(batch.begin(), batch.end(), Before);
        const auto middle = static_cast<std::ptrdiff_t>(entries_.size());
        entries_.insert(entries_.end(), std::make_move_iterator(batch.begin()),
                        std::make_move_iterator(batch.end()));
        // Both halves are already sorted, so a merge is enough: with 500 old rows and 20 new ones,
        // middle is 500.
        std::inplace_merge(entries_.begin(), entries_.begin() + middle, entries_.end(), Before);
        ++revision_;
    }
    if (it_ == fs::directory_iterator()) {
        complete_ = true;
        it_ = fs::directory_iterator();  // closes the folder
    }
    return complete_;
}

}  // namespace turnery::Gallery
