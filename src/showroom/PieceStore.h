#pragma once
// PieceStore: the player's finished pieces, one file each in a folder (the data folder's
// "pieces").
//
//   PieceStore store(PersistentData::Folder() / PieceStore::kFolderName);
//   std::string id = store.Add(piece);               // "piece-000007.json", written atomically
//   std::vector<Piece> pieces = store.LoadAll();     // newest first
//   store.Remove(id);
//
// Every file is written through a temporary file that is flushed to the disk and renamed
// over the final name (PersistentData::WriteFileAtomically), so a process killed while saving
// leaves either the pieces it had or those plus the new one, each whole. The names number the
// pieces in the order they were added: the newest has the highest number. LoadAll sets a file
// it cannot read as a piece aside into the folder's "damaged" subfolder (so it is neither lost
// nor read again) and names it in the log with the reason; the other pieces load. Temporary
// files a killed save left behind are removed.

#include <filesystem>
#include <string>
#include <vector>

#include "showroom/Piece.h"

namespace turnery {

class PieceStore {
  public:
    /// The pieces' folder in the data folder, and the damaged files' folder inside it.
    static constexpr const char* kFolderName = "pieces";
    static constexpr const char* kDamagedFolderName = "damaged";

    /// A store over `folder`, created on the first Add.
    explicit PieceStore(std::filesystem::path folder);
    /// The store of the data folder (PersistentData::Folder() / kFolderName).
    static PieceStore InDataFolder();

    const std::filesystem::path& Folder() const { return folder_; }

    /// Writes `piece` as the newest piece; returns its id (the file's name). Throws
    /// PieceFile::Error for a piece that breaks the file's limits and std::runtime_error
    /// naming the file when it cannot be written; the pieces already kept are untouched.
    std::string Add(const Piece& piece);
    /// Every readable piece, newest first, each with its id. Damaged files are set aside.
    std::vector<Piece> LoadAll();
    /// Removes the piece `id`; false when there is none. Throws std::invalid_argument for an
    /// id that is not a piece file's name.
    bool Remove(const std::string& id);

    /// Whether `name` is a piece file's name: "piece-" + digits + ".json".
    static bool IsPieceName(const std::string& name);
    /// The number in a piece file's name; -1 for another name.
    static long long NumberOf(const std::string& name);

  private:
    std::filesystem::path folder_;
};

}  // namespace turnery
