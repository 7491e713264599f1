#pragma once
// PlayerData: the player record, the current level number and the money earned, and its file.
//
//   PlayerData::SetFilePath(folder / "player_data.txt");
//   PlayerData record;          // level 1, money 0
//   record.Load();              // from the file, read only; a missing file is a new record
//   record.Save();              // atomically: the old file stays whole until the new one is in
//
// The file is UTF-8 text (a leading byte-order mark is skipped) holding one JSON object with
// the whole-number members "levelIndex" (1 … INT_MAX) and "moneyScore" (0 … INT_MAX), in any
// order; other members are ignored and a missing member takes the value of a new record. A
// member given twice, a NUL byte or anything after the object is refused. An empty file is no
// record. A file over kMaxFileBytes is refused by its size, unread: a record
// is a few dozen bytes, so anything that large is not one.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace turnery {

class PlayerData {
  public:
    /// A record file that cannot be read or parsed; the message names the file.
    class Error : public std::runtime_error {
      public:
        explicit Error(const std::string& message) : std::runtime_error(message) {}
    };
    /// A record file that could not be opened or read (permissions, an I/O error): nothing
    /// says it is damaged, so it is to be left where it is.
    class Unreadable : public Error {
      public:
        using Error::Error;
    };

    /// Current level number, counted from 1.
    int levelIndex = 1;
    /// Money earned.
    int moneyScore = 0;

    /// Largest record file (or text), in bytes; a larger one is an Error.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    /// A new record: level 1, money 0.
    PlayerData() = default;

    /// Path of the record file; set by the level manager. Empty until then.
    static const std::filesystem::path& FilePath();
    /// Sets the record file's path for every record; empty means no file.
    static void SetFilePath(std::filesystem::path path);

    /// Reads the record file into this record, opened for reading only. A missing or empty
    /// file changes nothing. Throws Unreadable when the file cannot be opened or read, and
    /// Error when it is not a regular
    /// file, is larger than kMaxFileBytes (never read then), or when its text is not a JSON
    /// object whose two members, where present, are whole numbers in their ranges; the record
    /// then keeps its values.
    void Load();
    /// Writes this record to the file atomically (a temporary file, flushed, then renamed over
    /// the old one), so an interrupted save leaves the previous record whole. Throws Error when
    /// FilePath is empty or the write fails; the old file is then unchanged.
    void Save() const;

    /// The file's text for this record.
    std::string ToJsonText() const;
    /// Parses the file's text into this record, skipping a leading byte-order mark; `file`
    /// names the source in errors. Empty text changes nothing. Throws Error as Load does,
    /// also for text longer than kMaxFileBytes.
    void FromJsonText(std::string_view text, const std::string& file);
};

}  // namespace turnery
