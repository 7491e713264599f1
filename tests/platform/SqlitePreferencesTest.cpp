// The SQLite preferences store: typed values, keys as plain names, durable failures, and
// setting aside files that are not a usable store.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/SqlitePreferences.h"
#include "support/ScratchFolder.h"

namespace turnery {
namespace {

using ::testing::HasSubstr;

/// A raw SQLite connection to a file, for making and inspecting databases behind the store.
class RawDatabase {
  public:
    explicit RawDatabase(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    // SQLite hands back a handle even when opening fails, and closing a null one does nothing, so
    // this needs no check.
    ~RawDatabase() { sqlite3_close(db_); }
    // A copy would close the same connection a second time.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    /// Runs `sql`; SQLite's message when it fails, empty when it succeeds.
    std::string Run(const char* sql) {
        char* error = nullptr;
        sqlite3_exec(db_, sql, nullptr, nullptr, &error);
        // The message is SQLite's own allocation and stays null on success, so it is copied before
        // being freed; freeing null does nothing.
        std::string message = error ? error : "";
        sqlite3_free(error);
        return message;
    }

  private:
    sqlite3* db_ = nullptr;
};

/// Writes `contents` to `file` exactly as given, replacing it.
void WriteFile(const std::filesystem::path& file, std::string_view contents) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Writing by length keeps zero bytes, and an empty view leaves a file of zero bytes, which the
    // empty-file test relies on.
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

class SqlitePreferencesTest : public ::testing::Test {
  protected:
    ScratchFolder folder;
    // Built from folder, so folder has to stay declared above it: members are initialised in
    // declaration order. SQLite's -wal file lands beside this path, inside the same scratch
    // folder.
    std::filesystem::path file = folder / "prefs.sqlite";
};

TEST_F(SqlitePreferencesTest, AValueReadsBackOnlyAsTheTypeLastWritten) {
    SqlitePreferences store(file);
    // Each step writes one type over whatever the key held; only that type reads back.
    store.SetInt("k", 7);
    EXPECT_EQ(store.GetInt("k"), 7);
    EXPECT_EQ(store.GetFloat("k"), std::nullopt);
    EXPECT_EQ(store.GetString("k"), std::nullopt);

    store.SetFloat("k", 7.0f);
    // SQLite's column reads convert between numbers and text on request, so a read that skipped
    // the check of the stored type would return 7 here and for the text below.
    EXPECT_EQ(store.GetInt("k"), std::nullopt) << "a float 7 is no integer 7";
    EXPECT_EQ(store.GetFloat("k"), 7.0f);
    EXPECT_EQ(store.GetString("k"), std::nullopt);

    store.SetString("k", "7");
    EXPECT_EQ(store.GetInt("k"), std::nullopt) << "the text 7 is no integer 7";
    EXPECT_EQ(store.GetFloat("k"), std::nullopt);
    EXPECT_EQ(store.GetString("k"), "7");

    store.SetInt("k", 1);
    EXPECT_EQ(store.GetString("k"), std::nullopt);
    EXPECT_EQ(store.GetInt("k"), 1);
    EXPECT_TRUE(store.HasKey("k"));

    store.DeleteKey("k");
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_EQ(store.GetInt("k"), std::nullopt);
    store.DeleteKey("k");  // deleting a missing key is no error
    EXPECT_FALSE(store.HasKey("never written"));
    EXPECT_EQ(store.GetString("never written"), std::nullopt);
}

TEST_F(SqlitePreferencesTest, NumbersKeepEveryBitAcrossReopening) {
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN, 1 << 30};
    // Both zeros, the extremes, the smallest subnormal and the infinities are the values most
    // easily lost in a conversion. NaN is left out because the store refuses it, as the
    // failed-write test shows.
    const float floats[] = {0.0f,
                            -0.0f,
                            0.1f,
                            -3.25e-7f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    {
        // The inner scope closes this store, so the values below come from the file and not from
        // anything the first object held.
        SqlitePreferences store(file);
        for (int i : ints) store.SetInt("int " + std::to_string(i), i);
        for (std::size_t i = 0; i < std::size(floats); ++i) {
            // Floats are keyed by index because to_string keeps six decimals: -0.0f and -3.25e-7f
            // would both become "-0.000000" and share a key.
            store.SetFloat("float " + std::to_string(i), floats[i]);
        }
    }
    SqlitePreferences reopened(file);
    for (int i : ints) EXPECT_EQ(reopened.GetInt("int " + std::to_string(i)), i);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const std::optional<float> back = reopened.GetFloat("float " + std::to_string(i));
        ASSERT_TRUE(back.has_value()) << i;
        // Equality treats -0.0 and 0.0 as the same number, so the sign is compared on its own.
        EXPECT_EQ(std::signbit(*back), std::signbit(floats[i])) << i;
        EXPECT_EQ(*back, floats[i]) << i;
    }
}

TEST_F(SqlitePreferencesTest, StringsAndKeysAreStoredAsGivenAndNeverAsSql) {
    // The text with zero bytes is built with its length of 16; without it the string would end at
    // the first zero, after "with". The key with a zero byte below is given its length of 7 for
    // the same reason.
    const std::string strings[] = {
        "",
        "it's \"quoted\" `twice`",
        "Ağaç tornası — 木工旋盤 🪵",
        std::string("with\0zero bytes\0", 16),
        "line\nbreaks\tand\\backslashes",
        std::string(100000, 'x'),  // spans many database pages
    };
    // Names that would do harm if pasted into SQL, or match each other under LIKE or without
    // case, are just names.
    const std::string keys[] = {
        "'; DROP TABLE preferences; --",
        "a' OR '1'='1",
        "Lvl1_%",
        "Lvl1_x",
        "lvl1_x",
        "",
        "?1",
        "Ключ 🔑",
        std::string("nul\0key", 7),
    };
    {
        SqlitePreferences store(file);
        // The text is part of its own key too, so quotes, zero bytes and the 100000 characters are
        // tried as names as well as values.
        for (const std::string& s : strings) store.SetString("string " + s, s);
        for (std::size_t i = 0; i < std::size(keys); ++i) {
            // The value is the key's index, so two names treated as one would show up as a wrong
            // number: if case were ignored, "Lvl1_x" would read 4, from "lvl1_x", instead of 3.
            store.SetInt(keys[i], static_cast<int>(i));
        }
        // Under LIKE, the underscore matches any one character and the percent sign any run of
        // them, so a delete by pattern would take "Lvl1_x" along with this key.
        store.DeleteKey("Lvl1_%");
        EXPECT_TRUE(store.HasKey("Lvl1_x")) << "a delete of one name removed another";
    }
    SqlitePreferences store(file);
    for (const std::string& s : strings) {
        EXPECT_EQ(store.GetString("string " + s), s) << s.substr(0, 40);
    }
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        if (keys[i] == "Lvl1_%") {
            EXPECT_FALSE(store.HasKey(keys[i]));
        } else {
            EXPECT_EQ(store.GetInt(keys[i]), static_cast<int>(i)) << keys[i];
        }
    }
    EXPECT_FALSE(store.HasKey("nul")) << "a key was cut at its zero byte";
    EXPECT_EQ(store.GetString("string "), "");
}

TEST_F(SqlitePreferencesTest, AFailedWriteNamesTheKeyAndKeepsTheOldValue) {
    // The wait for a lock is cut to 20 ms, since the two blocked writes below, a set and a delete,
    // have to run through it before they fail.
    SqlitePreferences store(file, std::chrono::milliseconds(20));
    store.SetInt("Lvl3_stars", 1);

    // Another connection holds the write lock: the write waits, then fails.
    RawDatabase other(file);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would put that off until the first
    // write and block nothing here.
    ASSERT_EQ(other.Run("BEGIN IMMEDIATE"), "");
    try {
        store.SetInt("Lvl3_stars", 2);
        FAIL() << "the write did not fail";
    } catch (const Preferences::Error& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"Lvl3_stars\""));
        EXPECT_THAT(e.what(), HasSubstr("database is locked"));
        EXPECT_THAT(e.what(), HasSubstr(file.string()));
    }
    EXPECT_THROW(store.DeleteKey("Lvl3_stars"), Preferences::Error);
    // In write-ahead-log mode a reader is not held up by the writer.
    EXPECT_EQ(store.GetInt("Lvl3_stars"), 1);
    ASSERT_EQ(other.Run("COMMIT"), "");

    // The same store object writes again once the lock is gone, so the failed calls must not have
    // left it inside a half-finished transaction.
    store.SetInt("Lvl3_stars", 3);
    EXPECT_EQ(store.GetInt("Lvl3_stars"), 3);

    // SQLite has no NaN: refused rather than stored as something else.
    try {
        // SQLite turns a bound NaN into NULL, so without a refusal the key would exist with no
        // float in it.
        store.SetFloat("selectedLevelPage", std::nanf(""));
        FAIL() << "NaN was accepted";
    } catch (const Preferences::Error& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"selectedLevelPage\""));
    }
    EXPECT_FALSE(store.HasKey("selectedLevelPage"));
}

/// Makes a valid store with enough values to fill many pages, closed so all is in the file.
void MakeFilledStore(const std::filesystem::path& file) {
    // 200 values of 500 bytes make 100000 bytes, about 25 pages of 4096. Closing the last
    // connection moves the write-ahead log into the main file, so the cases that cut or overwrite
    // that file damage the real data.
    SqlitePreferences store(file);
    for (int i = 0; i < 200; ++i)
        store.SetString("key " + std::to_string(i), std::string(500, 'v'));
}

// Each case builds one kind of bad file, then opens a store on it. The open must succeed with an
// empty store, move the old file away unchanged, and log both paths as an error.
TEST_F(SqlitePreferencesTest, AnUnusableFileIsSetAsideAndAFreshStoreStarts) {
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path& file);
    } cases[] = {
        {"garbage bytes",
         [](const std::filesystem::path& f) {
             std::string junk;
             // 300 times 15 bytes is 4500, more than one 4096-byte page, so the file is refused
             // for its contents and not for being short.
             for (int i = 0; i < 300; ++i) junk += "not a database ";
             WriteFile(f, junk);
         }},
        {"cut to less than a page",
         [](const std::filesystem::path& f) {
             MakeFilledStore(f);
             // 1000 bytes keep the whole 100-byte database header but not the rest of the first
             // page.
             std::filesystem::resize_file(f, 1000);
         }},
        {"cut to half its pages",
         [](const std::filesystem::path& f) {
             MakeFilledStore(f);
             std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
         }},
        {"a page inside overwritten",
         [](const std::filesystem::path& f) {
             MakeFilledStore(f);
             // Header and table list stay whole; only reading every page finds the damage.
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             // Offset 12296 is 8 bytes into the fourth 4096-byte page. The 2000 bytes end at
             // 14296, before the page does at 16384, so a single page is damaged.
             io.seekp(3 * 4096 + 8);
             const std::string junk(2000, '\xa5');
             io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
        {"a folder in its place",
         [](const std::filesystem::path& f) {
             std::filesystem::create_directories(f);
             WriteFile(f / "inside.txt", "kept");
         }},
        {"another program's database",
         [](const std::filesystem::path& f) {
             // This is a sound SQLite database, so an integrity check alone would accept it; the
             // tables have to be compared too. The temporary connection closes at the end of the
             // statement, before the store opens.
             RawDatabase(f).Run("CREATE TABLE scores (who TEXT, points INTEGER)");
         }},
        {"a trigger that undoes every write",
         [](const std::filesystem::path& f) {
             SqlitePreferences{f}.SetInt("kept", 1);
             // With this trigger an insert reports success and the row is gone at once, so the
             // store has to look for triggers as well as tables.
             RawDatabase(f).Run(
                 "CREATE TRIGGER forget AFTER INSERT ON preferences BEGIN "
                 "DELETE FROM preferences; END");
         }},
        {"another table beside the preferences",
         [](const std::filesystem::path& f) {
             SqlitePreferences{f}.SetInt("kept", 1);
             RawDatabase(f).Run("CREATE TABLE extra (x)");
         }},
        {"a preferences table of another shape",
         [](const std::filesystem::path& f) {
             // The table name matches but the columns do not, so finding a table called
             // preferences is not enough.
             RawDatabase(f).Run("CREATE TABLE preferences (name TEXT PRIMARY KEY, value)");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder per case means number 1 is free each time, so the set-aside name can be
        // worked out in advance.
        ScratchFolder scratch;
        const std::filesystem::path f = scratch / "prefs.sqlite";
        c.make(f);
        // The bytes are taken before the store opens, to compare with the set-aside file later. A
        // folder has no bytes to read, so its inner file is checked instead.
        const std::string before = std::filesystem::is_directory(f) ? "" : ScratchFolder::Read(f);
        const std::filesystem::path aside = SqlitePreferences::SetAsideName(f, 1);

        LogCapture log;
        {
            SqlitePreferences store(f);
            // Three of the cases held "key 0" before the damage; nothing from the old file may be
            // carried over.
            EXPECT_FALSE(store.HasKey("key 0"));
            store.SetInt("fresh", 1);
        }
        EXPECT_TRUE(log.Contains(LogLevel::Error, f.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, aside.string()));
        ASSERT_TRUE(std::filesystem::exists(aside));
        if (std::filesystem::is_directory(aside)) {
            EXPECT_EQ(ScratchFolder::Read(aside / "inside.txt"), "kept");
        } else {
            EXPECT_EQ(ScratchFolder::Read(aside), before) << "the set-aside file was changed";
        }
        // The fresh store is a valid one: it opens again without a word and keeps its value.
        log.Clear();
        SqlitePreferences again(f);
        EXPECT_EQ(again.GetInt("fresh"), 1);
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_FALSE(std::filesystem::exists(SqlitePreferences::SetAsideName(f, 2)));
    }
}

TEST_F(SqlitePreferencesTest, AnEmptyFileIsAnEmptyStoreNotABadOne) {
    // SQLite takes a file of zero bytes as a new database, so this must not go down the set-aside
    // path.
    WriteFile(file, "");
    LogCapture log;
    SqlitePreferences store(file);
    store.SetString("sceneName", "Level1");
    EXPECT_EQ(store.GetString("sceneName"), "Level1");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(std::filesystem::exists(SqlitePreferences::SetAsideName(file, 1)));
}

TEST_F(SqlitePreferencesTest, SetAsideFilesAreNumberedAndNeverOverwritten) {
    // An earlier set-aside file from a previous run is kept as it is.
    WriteFile(SqlitePreferences::SetAsideName(file, 1), "first bad");
    LogCapture log;
    WriteFile(file, "second bad, not a database at all, longer than a header");
    { SqlitePreferences store(file); }
    // The store opened just before has closed again, so this replaces its fresh database with bad
    // bytes. Number 1 was taken from the start and number 2 by the previous round, which leaves 3.
    WriteFile(file, "third bad, not a database at all either, also long enough");
    { SqlitePreferences store(file); }

    EXPECT_EQ(ScratchFolder::Read(SqlitePreferences::SetAsideName(file, 1)), "first bad");
    EXPECT_EQ(ScratchFolder::Read(SqlitePreferences::SetAsideName(file, 2)),
              "second bad, not a database at all, longer than a header");
    EXPECT_EQ(ScratchFolder::Read(SqlitePreferences::SetAsideName(file, 3)),
              "third bad, not a database at all either, also long enough");
    EXPECT_FALSE(std::filesystem::exists(SqlitePreferences::SetAsideName(file, 4)));
    // One entry for each of the two files set aside; the file placed by hand adds none.
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST_F(SqlitePreferencesTest, ALogLeftBesideABadFileIsSetAsideWithIt) {
    // Keep a copy of a live store's write-ahead log, which holds the value "old".
    const std::filesystem::path log = file.string() + "-wal";
    const std::filesystem::path savedLog = folder / "saved-wal";
    {
        SqlitePreferences store(file);
        store.SetString("old", "value from the bad file's log");
        ASSERT_TRUE(std::filesystem::exists(log));
        // The copy has to be made while the store is open, because closing the last connection
        // empties the log into the database and deletes it.
        std::filesystem::copy_file(log, savedLog);
    }
    // A folder then takes the database's place, with the log still beside it.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    // Overwriting lets the copy succeed whether or not a log is still there after the close.
    std::filesystem::copy_file(savedLog, log, std::filesystem::copy_options::overwrite_existing);

    SqlitePreferences store(file);
    EXPECT_FALSE(store.HasKey("old"));
    const std::filesystem::path aside = SqlitePreferences::SetAsideName(file, 1);
    EXPECT_TRUE(std::filesystem::is_directory(aside));
    // Committed values can sit in the log alone, so it moves with its database and takes the
    // matching -wal name. Comparing inside EXPECT_TRUE keeps the binary contents out of a failure
    // message.
    EXPECT_TRUE(ScratchFolder::Read(aside.string() + "-wal") == ScratchFolder::Read(savedLog))
        << "the log was not kept beside the set-aside file";
}

// The counterpart of the set-aside tests: here the obstacle is beside the file and the file itself
// is whole. Moving it away would lose good values, so the constructor throws.
TEST_F(SqlitePreferencesTest, AGoodStoreThatCannotBeOpenedIsAnErrorAndNeverSetAside) {
    {
        SqlitePreferences store(file);
        store.SetInt("Lvl3_stars", 2);
    }
    // A folder where the write-ahead log must go: the store cannot open, but is whole.
    std::filesystem::create_directory(file.string() + "-wal");
    // Read after the first store has closed, so the value is in the main file and any later change
    // to it would show.
    const std::string before = ScratchFolder::Read(file);
    LogCapture log;
    try {
        SqlitePreferences store(file);
        FAIL() << "a store opened without its log";
    } catch (const Preferences::Error& e) {
        EXPECT_THAT(e.what(), HasSubstr(file.string()));
    }
    EXPECT_FALSE(std::filesystem::exists(SqlitePreferences::SetAsideName(file, 1)));
    EXPECT_EQ(ScratchFolder::Read(file), before);
    // What it holds can still be read.
    const auto values = SqlitePreferences::ReadValues(file);
    // ReadValues is static and needs no open store; RetryingPreferences is given the same call in
    // the batch test. The size is asserted first, as a missing key would make at() throw.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values.at("Lvl3_stars"), Preferences::Write::Value(2));
}

TEST_F(SqlitePreferencesTest, AFolderThatCannotHoldAStoreIsAnError) {
    // The parent folder does not exist. The store makes its file but not the folders above it, and
    // reports the path it was given.
    const std::filesystem::path nowhere = folder / "missing" / "prefs.sqlite";
    try {
        SqlitePreferences store(nowhere);
        FAIL() << "a store opened in a missing folder";
    } catch (const Preferences::Error& e) {
        EXPECT_THAT(e.what(), HasSubstr(nowhere.string()));
    }
}

}  // namespace
}  // namespace turnery
