// The shared preferences store: the data folder's SQLite file, followed to a new folder, and
// replaced by an installed implementation.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/storage/PreferencesStore.h"
#include "platform/storage/SqlitePreferences.h"
#include "support/EnvironmentOverride.h"
#include "support/MemoryPreferences.h"
#include "support/ScratchFolder.h"

namespace turnery {
namespace {

/// Leaves the shared store closed and uninstalled after each test.
class PreferencesStoreTest : public ::testing::Test {
  protected:
    // Runs before the fixture's members are destroyed, so the shared store is closed while the
    // folder and the environment override still stand.
    void TearDown() override {
        PreferencesStore::Install(nullptr);
        PreferencesStore::Close();
    }
    ScratchFolder folder;
    EnvironmentOverride env;
};

TEST_F(PreferencesStoreTest, KeepsItsFileInTheDataFolderAndFollowsTheFolder) {
    env.Set("TURNERY_DATA_DIR", (folder / "first").string());
    PreferencesStore::Shared().SetInt("currentLevelNum", 3);
    env.Set("TURNERY_DATA_DIR", (folder / "second").string());
    // The folder is looked up again on this call, not just on the first one: a store still open on
    // the first folder would have the key, written as 3 above.
    EXPECT_FALSE(PreferencesStore::Shared().HasKey("currentLevelNum"));
    PreferencesStore::Shared().SetInt("currentLevelNum", 5);
    PreferencesStore::Close();

    // Each folder's file holds its own value, readable by any store opened on it.
    EXPECT_EQ(SqlitePreferences(folder / "first" / "prefs.sqlite").GetInt("currentLevelNum"), 3);
    EXPECT_EQ(SqlitePreferences(folder / "second" / "prefs.sqlite").GetInt("currentLevelNum"), 5);
    // Closing is not final: the next Shared() opens a store again, here on the first folder, and
    // finds 3 and not the later 5.
    env.Set("TURNERY_DATA_DIR", (folder / "first").string());
    EXPECT_EQ(PreferencesStore::Shared().GetInt("currentLevelNum"), 3);
}

TEST_F(PreferencesStoreTest, AnInstalledStoreTakesOverUntilRemoved) {
    env.Set("TURNERY_DATA_DIR", folder.Path().string());
    PreferencesStore::Shared().SetInt("Music_bool", 1);

    auto memory = std::make_unique<MemoryStore>();
    MemoryStore* installed = memory.get();
    PreferencesStore::Install(std::move(memory));
    EXPECT_EQ(&PreferencesStore::Shared(), installed);
    EXPECT_FALSE(PreferencesStore::Shared().HasKey("Music_bool"));
    PreferencesStore::Shared().SetInt("Music_bool", 0);
    EXPECT_EQ(installed->writes, 1);

    PreferencesStore::Install(nullptr);
    EXPECT_EQ(PreferencesStore::Shared().GetInt("Music_bool"), 1)
        << "a write to the installed store reached the file";
}

TEST_F(PreferencesStoreTest, NoDataFolderIsAPreferencesError) {
    // All three are cleared together, so the result does not depend on the environment the tests
    // run in. The error comes from Shared() itself, before a key is read or written.
    env.Set("TURNERY_DATA_DIR", std::nullopt);
    env.Set("XDG_DATA_HOME", std::nullopt);
    env.Set("HOME", std::nullopt);
    EXPECT_THROW(PreferencesStore::Shared(), Preferences::Error);
}

}  // namespace
}  // namespace turnery
