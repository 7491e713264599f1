// The shared preferences store: the data folder's SQLite file, followed to a new folder, and
// replaced by an installed implementation.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/EnvironmentOverride.h"
#include "platform/PreferencesStore.h"
#include "platform/SqlitePreferences.h"
#include "progress/ScratchFolder.h"

namespace turnery {
namespace {

/// A store in memory that counts its writes, standing for another platform's storage.
class MemoryPreferences final : public Preferences {
  public:
    int writes = 0;
    bool HasKey(std::string_view key) const override { return ints_.contains(std::string(key)); }
    std::optional<int> GetInt(std::string_view key) const override {
        const auto found = ints_.find(std::string(key));
        return found == ints_.end() ? std::nullopt : std::optional<int>(found->second);
    }
    std::optional<float> GetFloat(std::string_view) const override { return std::nullopt; }
    std::optional<std::string> GetString(std::string_view) const override { return std::nullopt; }
    void SetInt(std::string_view key, int value) override {
        ++writes;
        ints_[std::string(key)] = value;
    }
    void SetFloat(std::string_view, float) override { ++writes; }
    void SetString(std::string_view, std::string_view) override { ++writes; }
    void DeleteKey(std::string_view key) override { ints_.erase(std::string(key)); }
    void Apply(const std::vector<Write>& batch) override { writes += static_cast<int>(batch.size()); }

  private:
    std::map<std::string, int> ints_;
};

/// Leaves the shared store closed and uninstalled after each test.
class PreferencesStoreTest : public ::testing::Test {
  protected:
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
    EXPECT_FALSE(PreferencesStore::Shared().HasKey("currentLevelNum"));
    PreferencesStore::Shared().SetInt("currentLevelNum", 5);
    PreferencesStore::Close();

    // Each folder's file holds its own value, readable by any store opened on it.
    EXPECT_EQ(SqlitePreferences(folder / "first" / "prefs.sqlite").GetInt("currentLevelNum"), 3);
    EXPECT_EQ(SqlitePreferences(folder / "second" / "prefs.sqlite").GetInt("currentLevelNum"), 5);
    env.Set("TURNERY_DATA_DIR", (folder / "first").string());
    EXPECT_EQ(PreferencesStore::Shared().GetInt("currentLevelNum"), 3);
}

TEST_F(PreferencesStoreTest, AnInstalledStoreTakesOverUntilRemoved) {
    env.Set("TURNERY_DATA_DIR", folder.Path().string());
    PreferencesStore::Shared().SetInt("Music_bool", 1);

    auto memory = std::make_unique<MemoryPreferences>();
    MemoryPreferences* installed = memory.get();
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
    env.Set("TURNERY_DATA_DIR", std::nullopt);
    env.Set("XDG_DATA_HOME", std::nullopt);
    env.Set("HOME", std::nullopt);
    EXPECT_THROW(PreferencesStore::Shared(), Preferences::Error);
}

}  // namespace
}  // namespace turnery
