#pragma once
// SqlitePreferences: the desktop's preferences store, one SQLite database file.
//
//   SqlitePreferences store(PersistentData::Folder() / "prefs.sqlite");
//   store.SetInt("Lvl3_stars", 2);     // committed and synced to the disk when it returns
//   store.GetInt("Lvl3_stars");        // 2; GetFloat and GetString give none
//
// One table, preferences(name TEXT PRIMARY KEY, kind INTEGER, value ANY), without row ids:
// `kind` says which of the three types the value was written as, so a value never reads back
// as another type. Every write is one transaction through statements prepared once when the
// store opens. The database runs in write-ahead-log mode with synchronous=FULL: a commit is
// one append to the log and one sync of it, so it is durable when the call returns, a writer
// killed at any moment leaves every key at its last committed value, and a reader never
// waits for a writer.
//
// A file proven not to be a usable store (not a database, damaged, a schema with anything
// besides the one table, or a folder in its place) is renamed, with its log files, to
// "<file>.bad-N" under the first N not yet taken, an error naming both is logged, and a fresh
// store starts in its place. A store that merely cannot be opened or written (permissions, a
// read-only or full disk, an I/O error, a lock) is never moved: that is an Error.
//
// A missing key reads as none; reads throw Error only when the database cannot be read.
// Use a store from one thread.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace turnery {

class SqlitePreferences final : public Preferences {
  public:
    /// Opens the store kept in `file`, creating it when missing and setting aside a file that
    /// is not a usable store. A write waits up to `lockWait` for another connection's lock on
    /// the file before it fails. Throws Error naming the file when no store can be opened.
    explicit SqlitePreferences(std::filesystem::path file,
                               std::chrono::milliseconds lockWait = std::chrono::seconds(2));
    /// Closes the database; every write made so far is already on the disk.
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    /// The database file this store keeps its values in.
    const std::filesystem::path& File() const { return file_; }
    /// Every value of the store in `file`, read without writing anything (for a store that
    /// cannot be opened for writing: a read-only folder or file). Throws Error naming the file
    /// when it cannot be read; a missing file has no values.
    static std::map<std::string, Write::Value, std::less<>> ReadValues(
        const std::filesystem::path& file);
    /// The name the `number`th (from 1) unusable `file` is set aside under: "<file>.bad-N".
    static std::filesystem::path SetAsideName(const std::filesystem::path& file, int number);

    /// Whether the key holds a value of any type.
    bool HasKey(std::string_view key) const override;
    /// The integer under the key; none when missing or of another type.
    std::optional<int> GetInt(std::string_view key) const override;
    /// The float under the key; none when missing or of another type.
    std::optional<float> GetFloat(std::string_view key) const override;
    /// The string (any bytes, NULs included) under the key; none when missing or of another
    /// type.
    std::optional<std::string> GetString(std::string_view key) const override;
    /// Writes the integer, durable on return. Throws Error naming the key on failure.
    void SetInt(std::string_view key, int value) override;
    /// Writes the float, durable on return. Throws Error naming the key on failure, and for
    /// NaN, which SQLite cannot hold.
    void SetFloat(std::string_view key, float value) override;
    /// Writes the string, durable on return. Throws Error naming the key on failure.
    void SetString(std::string_view key, std::string_view value) override;
    /// Removes the key if present, durable on return. Throws Error naming the key on failure.
    void DeleteKey(std::string_view key) override;
    /// Makes the batch's writes in one transaction (the single-key calls, which inside it only
    /// stage), durable on return; on a failure rolls it back and throws Error naming the key or
    /// the commit.
    void Apply(const std::vector<Write>& writes) override;

  private:
    /// Runs a statement without results on the open store; throws Error naming `what`.
    void Run(const char* sql, const char* what);
    /// Releases SQLite handles.
    struct Closer {
        void operator()(sqlite3* db) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

    /// Steps the select statement for `key`; true when positioned on its row. The caller
    /// resets the statement.
    bool FindRow(std::string_view key) const;
    /// FindRow, and its value was written as `kind` and is held as the SQLite `type`.
    bool FindValue(std::string_view key, int kind, int type) const;
    /// Runs a bound write or delete statement and resets it; throws Error naming `key`.
    void Commit(sqlite3_stmt* statement, std::string_view key, const char* what);
    /// Binds the key and kind of the write statement; throws Error naming `key`.
    void BindKeyAndKind(std::string_view key, int kind);
    /// Throws Error for a failed call on `key` with SQLite's message.
    [[noreturn]] void Fail(const char* what, std::string_view key) const;

    std::filesystem::path file_;
    std::unique_ptr<sqlite3, Closer> db_;
    Statement select_;
    Statement write_;
    Statement delete_;
};

}  // namespace turnery
