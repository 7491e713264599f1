#pragma once
// FolderListing: the rows the file browser shows for one folder, read a batch at a time.
//
//   FolderListing listing("/pictures", FileFilter{"Resimler", {".jpg", ".png"}}, {".zip"});
//   while (!listing.Step()) { ... draw a frame ... }      // kStepEntries more each call
//   for (const FolderListing::Entry& e : listing.Entries()) ...
//
// Rows are the folder's sub-folders, then its files that pass the filter and whose extension
// is not excluded, each group in NaturalOrder; the rows read so far are always in that order,
// so a view can show them while the rest are read. Names starting with a dot (hidden files)
// and entries that are neither folders nor regular files (sockets, devices, broken links) are
// left out. A sub-folder that cannot be opened is listed and marked unreadable. A folder
// that cannot be opened at all gives no rows, Readable() false and a Problem() that says
// why; one that fails half-way keeps the rows read and says so. Nothing is followed beyond
// the one folder: no recursion.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "gallery/FileFilter.h"

namespace turnery::Gallery {

class FolderListing {
  public:
    /// One row.
    struct Entry {
        /// The name inside the folder.
        std::string name;
        /// A sub-folder (or a link to one) rather than a file.
        bool folder = false;
        /// For a sub-folder: whether it can be opened and listed.
        bool readable = true;
    };

    /// Directory entries read by one Step.
    static constexpr std::size_t kStepEntries = 512;

    /// Starts listing `folder`; nothing is read until the first Step.
    FolderListing(std::filesystem::path folder, FileFilter filter,
                  std::vector<std::string> excludedExtensions);

    /// Reads up to `budget` more directory entries. True once the listing is complete.
    bool Step(std::size_t budget = kStepEntries);
    /// True once every entry has been read (or reading stopped on an error).
    bool Complete() const { return complete_; }
    /// False when the folder itself could not be opened.
    bool Readable() const { return readable_; }
    /// Why the folder could not be read (in full); empty when it could.
    const std::string& Problem() const { return problem_; }
    /// The rows read so far, in display order.
    const std::vector<Entry>& Entries() const { return entries_; }
    /// The folder listed.
    const std::filesystem::path& Folder() const { return folder_; }
    /// Grows by one each time Entries() changes.
    std::size_t Revision() const { return revision_; }

    /// The display order: folders first, then NaturalOrder of the names.
    static bool Before(const Entry& a, const Entry& b);

  private:
    void Open();
    bool Excluded(const std::string& name) const;

    std::filesystem::path folder_;
    FileFilter filter_;
    std::vector<std::string> excluded_;
    std::filesystem::directory_iterator it_;
    bool opened_ = false;
    bool complete_ = false;
    bool readable_ = true;
    std::string problem_;
    std::vector<Entry> entries_;
    std::size_t revision_ = 0;
};

}  // namespace turnery::Gallery
