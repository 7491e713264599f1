// A data folder the player may read but not write (the whole folder, the store's file, or the
// store's journal files left by another user): the game reads the record and the store, plays
// a pass on in memory, says progress is not saved, and changes nothing on disk.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "interface/SaveNotice.h"
#include "progress/LevelData.h"
#include "progress/LevelResult.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/SqlitePreferences.h"
#include "support/DataFolderOverride.h"
#include "progress/LevelManager.h"
#include "progress/ProgressCommit.h"
#include "support/ScratchFolder.h"

namespace turnery {
namespace {

namespace fs = std::filesystem;

/// What the game does on the read-only folder, as bits of what went wrong (0: nothing).
int PlayOnAReadOnlyFolder() {
    int faults = 0;
    Engine engine;
    SaveNotice& notice = SaveNotice::Build(engine, engine.CreateObject("Canvas"));
    LevelManager& levels = LevelManager::Instance();
    levels.Load(true);
    if (levels.PlayerData()->levelIndex != 5 || levels.PlayerData()->moneyScore != 9999) {
        faults |= 1;  // the record was not read, or taken for damaged
    }
    if (!LevelData::isWon(4) || LevelData::getStarCount(4) != 2) faults |= 2;  // the store
    // A pass of level 5.
    levels.PlayerData()->levelIndex = 6;
    levels.PlayerData()->moneyScore += 300;
    if (levels.SavePlayerData(LevelResult::PassWrites(5, 0.9f))) faults |= 4;
    engine.Step(0.016f);
    if (!ProgressCommit::Unsaved() || !notice.Shown()) faults |= 8;
    // The next level start plays on from the pass, and the menu sees it.
    levels.Load(true);
    if (levels.PlayerData()->levelIndex != 6 || levels.PlayerData()->moneyScore != 10299) {
        faults |= 16;
    }
    if (!LevelData::isWon(5) || LevelData::getStarCount(5) != 3) faults |= 32;
    return faults;
}

/// How the data folder is closed to the player: the whole folder, the store's file alone, or
/// the store's journal files left behind by another user (root).
enum class Closed { Folder, StoreFile, JournalFiles };

class ReadOnlyDataFolder : public ::testing::TestWithParam<Closed> {};

TEST_P(ReadOnlyDataFolder, TheGamePlaysOnShowsTheNoticeAndChangesNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to make the files another user's";
    ScratchFolder scratch;
    const fs::path data = scratch / "data";
    fs::create_directories(data);
    const fs::path record = scratch.Write("data/player_data.txt",
                                          "{\"levelIndex\": 5, \"moneyScore\": 9999}");
    const fs::path storeFile = data / PreferencesStore::kFileName;
    {
        SqlitePreferences store(storeFile);
        store.Apply({{"Lvl4_isWon_bool", 1}, {"Lvl4_stars", 2}, {"Lvl4_score", 80.0f}});
    }
    const std::string recordBefore = ScratchFolder::Read(record);
    const auto storeBefore = SqlitePreferences::ReadValues(storeFile);
    const fs::perms readable = fs::perms::owner_read | fs::perms::group_read |
                               fs::perms::others_read;
    const fs::perms reachable = fs::perms::owner_exec | fs::perms::group_exec |
                                fs::perms::others_exec;
    // Everyone may reach and read the scratch folder; only root may write it.
    fs::permissions(scratch.Path(), fs::perms::owner_all | readable | reachable);
    switch (GetParam()) {
        case Closed::Folder:
            fs::permissions(data, readable | reachable);
            break;
        case Closed::StoreFile:
            // The folder is the player's to write (as the record is); the store is not.
            fs::permissions(data, fs::perms::all);
            fs::permissions(record, fs::perms::all);
            fs::permissions(storeFile, readable);
            break;
        case Closed::JournalFiles:
            fs::permissions(data, fs::perms::all);
            fs::permissions(record, fs::perms::all);
            fs::permissions(storeFile, fs::perms::all);
            for (const char* suffix : {"-wal", "-shm"}) {
                const fs::path journal = storeFile.string() + suffix;
                scratch.Write(fs::relative(journal, scratch.Path()).string(), "");
                fs::permissions(journal, readable | fs::perms::owner_write);
            }
            break;
    }
    const auto listing = [&] {
        std::string names;
        for (const auto& entry : fs::directory_iterator(data)) {
            names += entry.path().filename().string() + " ";
        }
        return names;
    };
    const std::string filesBefore = listing();

    constexpr ::uid_t kNobody = 65534;
    std::fflush(nullptr);
    const ::pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(100);
        const DataFolderOverride folder(data);
        ::_exit(PlayOnAReadOnlyFolder());
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the game ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "faults (bits): record 1, store 2, save claimed 4, "
                                         "notice 8, pass kept 16, tiles kept 32";
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(ScratchFolder::Read(record), recordBefore);
    EXPECT_EQ(SqlitePreferences::ReadValues(storeFile), storeBefore);
    EXPECT_EQ(listing(), filesBefore) << "nothing set aside, nothing left behind";
}

INSTANTIATE_TEST_SUITE_P(Closed, ReadOnlyDataFolder,
                         ::testing::Values(Closed::Folder, Closed::StoreFile,
                                           Closed::JournalFiles),
                         [](const ::testing::TestParamInfo<Closed>& info) {
                             switch (info.param) {
                                 case Closed::Folder: return std::string("Folder");
                                 case Closed::StoreFile: return std::string("StoreFile");
                                 case Closed::JournalFiles: return std::string("JournalFiles");
                             }
                             return std::string("Unknown");
                         });

}  // namespace
}  // namespace turnery
