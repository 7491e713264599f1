#include "platform/storage/SqlitePreferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Log.h"

namespace turnery {

namespace {

// Which of the three types a value was written as.
constexpr int kIntKind = 1;
constexpr int kFloatKind = 2;
constexpr int kStringKind = 3;

constexpr const char* kCreateTable =
    "CREATE TABLE preferences (name TEXT PRIMARY KEY NOT NULL, "
    "kind INTEGER NOT NULL CHECK (kind IN (1, 2, 3)), value ANY NOT NULL) STRICT, WITHOUT ROWID";

// The files SQLite may keep beside a database: its write-ahead log, the log's shared index and
// a rollback journal. They belong to that database alone: one left beside a fresh database
// would be replayed into it.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

/// The file is not a usable store; it is set aside and a fresh one made.
struct UnusableFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Database = std::unique_ptr<sqlite3, void (*)(sqlite3*)>;

void CloseDatabase(sqlite3* db) { sqlite3_close_v2(db); }

/// Whether an SQLite result proves the file itself is no usable database, as opposed to a
/// condition of its surroundings (permissions, a read-only or full disk, an I/O error, a lock)
/// that moving the player's data would not cure. A file that cannot be opened is proof only
/// when something other than a regular file stands in its place.
bool MeansUnusableFile(const std::filesystem::path& file, int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_EMPTY:
            return true;
        case SQLITE_CANTOPEN: {
            std::error_code error;
            const auto status = std::filesystem::symlink_status(file, error);
            return !error && std::filesystem::exists(status) &&
                   !std::filesystem::is_regular_file(status);
        }
        default:
            return false;
    }
}

[[noreturn]] void FailOpen(const std::filesystem::path& file, int code, const char* message) {
    const std::string text = file.string() + ": cannot open the preferences store: " + message;
    if (MeansUnusableFile(file, code)) throw UnusableFile(message);
    throw Preferences::Error(text);
}

/// Runs one statement without results; throws as FailOpen does.
void Execute(sqlite3* db, const std::filesystem::path& file, const char* sql) {
    if (const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        FailOpen(file, rc, sqlite3_errmsg(db));
    }
}

/// The text in the first column of each row of `sql`; throws as FailOpen does.
std::vector<std::string> QueryTexts(sqlite3* db, const std::filesystem::path& file, const char* sql,
                                    int columns = 1) {
    sqlite3_stmt* raw = nullptr;
    if (const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr); rc != SQLITE_OK) {
        FailOpen(file, rc, sqlite3_errmsg(db));
    }
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    std::vector<std::string> texts;
    for (;;) {
        const int rc = sqlite3_step(raw);
        if (rc == SQLITE_DONE) return texts;
        if (rc != SQLITE_ROW) FailOpen(file, rc, sqlite3_errmsg(db));
        for (int c = 0; c < columns; ++c) {
            const unsigned char* text = sqlite3_column_text(raw, c);
            texts.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
}

/// Opens `file` as a store, creating the table in a new database. Throws UnusableFile when the
/// file is not a usable store, Error for anything else.
Database OpenChecked(const std::filesystem::path& file, std::chrono::milliseconds lockWait) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw, CloseDatabase);
    if (rc != SQLITE_OK) FailOpen(file, rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    sqlite3_busy_timeout(raw, static_cast<int>(lockWait.count()));

    // Read every page before trusting the file: a damaged or cut-off database shows here
    // rather than as a failed read in the middle of play.
    const std::vector<std::string> check = QueryTexts(raw, file, "PRAGMA quick_check");
    if (check.empty() || check.front() != "ok") {
        throw UnusableFile("damaged: " + (check.empty() ? std::string("no answer") : check[0]));
    }
    const std::vector<std::string> schema =
        QueryTexts(raw, file, "SELECT type, name FROM sqlite_schema ORDER BY type, name", 2);
    const bool empty = schema.empty();
    if (!empty) {
        // Exactly the one table: anything else (another table, an index, a trigger that could
        // undo every write) belongs to some other program.
        if (schema != std::vector<std::string>{"table", "preferences"}) {
            throw UnusableFile("another schema: objects besides the table preferences");
        }
        const std::vector<std::string> columns =
            QueryTexts(raw, file, "SELECT name, type, pk FROM pragma_table_info('preferences')", 3);
        const std::vector<std::string> expected = {"name", "TEXT",  "1",   "kind", "INTEGER",
                                                   "0",    "value", "ANY", "0"};
        if (columns != expected) {
            throw UnusableFile("another schema: no table preferences(name, kind, value)");
        }
    }
    // The log is synced at every commit (FULL): one sync per write, and a commit is whole or
    // absent after a crash. WAL is persistent in the file; synchronous is per connection.
    QueryTexts(raw, file, "PRAGMA journal_mode=WAL");
    Execute(raw, file, "PRAGMA synchronous=FULL");
    if (empty) Execute(raw, file, kCreateTable);
    // The database and its log now exist; sync their folder entries too, so that a power loss
    // cannot take back a new file (or a set-aside rename) along with the writes in it.
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return db;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path named = file;
    named += std::string(suffix);
    return named;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

/// Renames `from` to `to` unless `to` exists; false when it does.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno == EEXIST) return false;
    if (errno == EINVAL || errno == ENOSYS) {
        // A file system without the no-replace rename: check first (one process uses it).
        if (Exists(to)) return false;
        if (::rename(from.c_str(), to.c_str()) == 0) return true;
    }
    throw Preferences::Error("cannot rename " + from.string() + " to " + to.string() + ": " +
                             std::strerror(errno));
}

/// Moves `file` and its companion files to the first free set-aside name and logs it.
void SetAside(const std::filesystem::path& file, const std::string& reason) {
    if (!Exists(file)) {
        throw Preferences::Error(file.string() + ": cannot open the preferences store: " + reason);
    }
    for (int number = 1;; ++number) {
        const std::filesystem::path target = SqlitePreferences::SetAsideName(file, number);
        bool taken = false;
        for (const char* suffix : kCompanionSuffixes) taken |= Exists(WithSuffix(target, suffix));
        if (taken || !RenameWithoutReplacing(file, target)) continue;
        for (const char* suffix : kCompanionSuffixes) {
            const std::filesystem::path companion = WithSuffix(file, suffix);
            if (Exists(companion)) RenameWithoutReplacing(companion, WithSuffix(target, suffix));
        }
        Log::Error(file.string() + " is not a usable preferences store (" + reason +
                   "); set aside as " + target.string() + ", starting a fresh store");
        return;
    }
}

/// Binds text that may be empty (a null data pointer would bind NULL instead).
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

/// Resets a statement and drops its bindings when the scope ends.
class ResetOnExit {
  public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

  private:
    sqlite3_stmt* statement_;
};

}  // namespace

void SqlitePreferences::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqlitePreferences::Closer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::filesystem::path SqlitePreferences::SetAsideName(const std::filesystem::path& file,
                                                      int number) {
    return WithSuffix(file, ".bad-" + std::to_string(number));
}

SqlitePreferences::SqlitePreferences(std::filesystem::path file, std::chrono::milliseconds lockWait)
    : file_(std::move(file)) {
    Database db(nullptr, CloseDatabase);
    try {
        db = OpenChecked(file_, lockWait);
    } catch (const UnusableFile& unusable) {
        SetAside(file_, unusable.what());
        try {
            db = OpenChecked(file_, lockWait);
        } catch (const UnusableFile& again) {
            throw Error(file_.string() +
                        ": cannot make a fresh preferences store: " + again.what());
        }
    }
    db_.reset(db.release());

    const auto prepare = [this](const char* sql) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) !=
            SQLITE_OK) {
            throw Error(file_.string() + ": cannot prepare the preferences statements: " +
                        sqlite3_errmsg(db_.get()));
        }
        return Statement(raw);
    };
    select_ = prepare("SELECT kind, value FROM preferences WHERE name = ?1");
    write_ = prepare("INSERT OR REPLACE INTO preferences (name, kind, value) VALUES (?1, ?2, ?3)");
    delete_ = prepare("DELETE FROM preferences WHERE name = ?1");
}

SqlitePreferences::~SqlitePreferences() = default;

void SqlitePreferences::Fail(const char* what, std::string_view key) const {
    throw Error(file_.string() + ": cannot " + what + " \"" + std::string(key) +
                "\": " + sqlite3_errmsg(db_.get()));
}

bool SqlitePreferences::FindRow(std::string_view key) const {
    sqlite3_stmt* select = select_.get();
    if (BindText(select, 1, key) != SQLITE_OK) Fail("read", key);
    const int rc = sqlite3_step(select);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail("read", key);
}

bool SqlitePreferences::FindValue(std::string_view key, int kind, int type) const {
    return FindRow(key) && sqlite3_column_int(select_.get(), 0) == kind &&
           sqlite3_column_type(select_.get(), 1) == type;
}

bool SqlitePreferences::HasKey(std::string_view key) const {
    ResetOnExit reset(select_.get());
    return FindRow(key);
}

std::optional<int> SqlitePreferences::GetInt(std::string_view key) const {
    sqlite3_stmt* select = select_.get();
    ResetOnExit reset(select);
    if (!FindValue(key, kIntKind, SQLITE_INTEGER)) return std::nullopt;
    const sqlite3_int64 value = sqlite3_column_int64(select, 1);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<float> SqlitePreferences::GetFloat(std::string_view key) const {
    sqlite3_stmt* select = select_.get();
    ResetOnExit reset(select);
    if (!FindValue(key, kFloatKind, SQLITE_FLOAT)) return std::nullopt;
    // Written from a float, so the double converts back exactly.
    return static_cast<float>(sqlite3_column_double(select, 1));
}

std::optional<std::string> SqlitePreferences::GetString(std::string_view key) const {
    sqlite3_stmt* select = select_.get();
    ResetOnExit reset(select);
    if (!FindValue(key, kStringKind, SQLITE_TEXT)) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
    const int size = sqlite3_column_bytes(select, 1);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

void SqlitePreferences::BindKeyAndKind(std::string_view key, int kind) {
    if (BindText(write_.get(), 1, key) != SQLITE_OK ||
        sqlite3_bind_int(write_.get(), 2, kind) != SQLITE_OK) {
        Fail("write", key);
    }
}

void SqlitePreferences::Commit(sqlite3_stmt* statement, std::string_view key, const char* what) {
    ResetOnExit reset(statement);
    // Outside a transaction, the statement commits on its own, syncing the log, before it
    // reports done.
    if (sqlite3_step(statement) != SQLITE_DONE) Fail(what, key);
}

void SqlitePreferences::SetInt(std::string_view key, int value) {
    ResetOnExit reset(write_.get());
    BindKeyAndKind(key, kIntKind);
    if (sqlite3_bind_int64(write_.get(), 3, value) != SQLITE_OK) Fail("write", key);
    Commit(write_.get(), key, "write");
}

void SqlitePreferences::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        throw Error(file_.string() + ": cannot write \"" + std::string(key) +
                    "\": not a number cannot be stored");
    }
    ResetOnExit reset(write_.get());
    BindKeyAndKind(key, kFloatKind);
    if (sqlite3_bind_double(write_.get(), 3, value) != SQLITE_OK) Fail("write", key);
    Commit(write_.get(), key, "write");
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    ResetOnExit reset(write_.get());
    BindKeyAndKind(key, kStringKind);
    if (BindText(write_.get(), 3, value) != SQLITE_OK) Fail("write", key);
    Commit(write_.get(), key, "write");
}

void SqlitePreferences::DeleteKey(std::string_view key) {
    ResetOnExit reset(delete_.get());
    if (BindText(delete_.get(), 1, key) != SQLITE_OK) Fail("delete", key);
    Commit(delete_.get(), key, "delete");
}

void SqlitePreferences::Run(const char* sql, const char* what) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw Error(file_.string() + ": cannot " + what + ": " + sqlite3_errmsg(db_.get()));
    }
}

void SqlitePreferences::Apply(const std::vector<Write>& writes) {
    // IMMEDIATE takes the write lock up front, so the batch cannot fail half-way for a lock.
    Run("BEGIN IMMEDIATE", "start a batch of writes");
    try {
        for (const Write& write : writes) Set(write);
        Run("COMMIT", "commit a batch of writes");
    } catch (...) {
        // A failed COMMIT may have ended the transaction already; then this does nothing.
        if (!sqlite3_get_autocommit(db_.get())) {
            sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
        throw;
    }
}

std::map<std::string, Preferences::Write::Value, std::less<>> SqlitePreferences::ReadValues(
    const std::filesystem::path& file) {
    std::map<std::string, Write::Value, std::less<>> values;
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) return values;
    // Read-only first; a write-ahead-log database in a folder where its shared index cannot be
    // made opens only as immutable (its log, if any, is then not read).
    const std::string uri = "file:" + file.string();
    std::string failure;
    for (const std::string& name : {uri + "?mode=ro", uri + "?immutable=1"}) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                       nullptr);
        std::unique_ptr<sqlite3, void (*)(sqlite3*)> db(raw, CloseDatabase);
        sqlite3_stmt* statement = nullptr;
        if (rc != SQLITE_OK ||
            sqlite3_prepare_v2(raw, "SELECT name, kind, value FROM preferences", -1, &statement,
                               nullptr) != SQLITE_OK) {
            failure = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
            continue;
        }
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(statement, sqlite3_finalize);
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const std::string name(key ? key : "");
            switch (sqlite3_column_int(statement, 1)) {
                case kIntKind:
                    values[name] = static_cast<int>(sqlite3_column_int64(statement, 2));
                    break;
                case kFloatKind:
                    values[name] = static_cast<float>(sqlite3_column_double(statement, 2));
                    break;
                case kStringKind: {
                    const auto* text =
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
                    values[name] = std::string(
                        text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 2)));
                    break;
                }
                default:
                    break;
            }
        }
        if (step == SQLITE_DONE) return values;
        failure = sqlite3_errmsg(raw);
        values.clear();
    }
    throw Error(file.string() + ": cannot read the preferences store: " + failure);
}

}  // namespace turnery
