// A data folder the player may read but not write: the game reads the record and the store,
// plays a pass on in memory, says progress is not saved, and changes nothing on disk.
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

TEST(ReadOnlyDataFolder, TheGamePlaysOnShowsTheNoticeAndChangesNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to make the folder another user's";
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
    const auto listing = [&] {
        std::string names;
        for (const auto& entry : fs::directory_iterator(data)) {
            names += entry.path().filename().string() + " ";
        }
        return names;
    };
    const std::string filesBefore = listing();
    // Everyone may reach and read; only root may write.
    fs::permissions(scratch.Path(), fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);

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

}  // namespace
}  // namespace turnery
