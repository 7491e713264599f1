#pragma once
// PersistentData: the application's data folder that survives restarts, and crash-safe writes
// into it.
//
//   PersistentData::Folder()               TURNERY_DATA_DIR when set, otherwise the "turnery"
//                                          folder of the XDG data home ($XDG_DATA_HOME, or
//                                          ~/.local/share); created when missing
//   PersistentData::WriteFileAtomically()  replaces a file so that a crash at any moment leaves
//                                          either the old contents or the new ones, whole
//
// A browser build backs the same calls with the browser's storage.

#include <filesystem>
#include <functional>
#include <string_view>

namespace turnery {

class PersistentData {
  public:
    /// The data folder, created when missing. Throws std::runtime_error when no folder can be
    /// determined (no TURNERY_DATA_DIR, XDG_DATA_HOME or HOME) or created.
    static std::filesystem::path Folder();

    /// The temporary file a write of `file` goes through: `file` with ".tmp" appended.
    static std::filesystem::path TemporaryFileOf(const std::filesystem::path& file);

    /// Writes `contents` to the temporary file, flushes it to the disk, renames it over `file`
    /// and flushes the folder. `beforeRename`, when given, runs once the temporary file is
    /// durable and before the rename (tests interrupt a save there). Throws
    /// std::runtime_error naming the file when a step fails; `file` is then unchanged.
    static void WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                                    const std::function<void()>& beforeRename = {});

    /// Removes the temporary file that a write of `file` killed before its rename left behind;
    /// `file` itself, which still holds the last whole contents, is never touched. Call it when
    /// no write of `file` is under way. True when one was removed; throws std::runtime_error
    /// naming it when it exists and cannot be removed.
    static bool RemoveStaleTemporaryFile(const std::filesystem::path& file);
};

}  // namespace turnery
