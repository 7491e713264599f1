// Every file-backed preferences store writes a batch whole or not at all, and what it wrote is
// there when the file is opened again.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/RetryingPreferences.h"
#include "platform/storage/SqlitePreferences.h"
#include "platform/storage/WebPreferences.h"
#include "support/ScratchFolder.h"

namespace turnery {
namespace {

/// A store of type `Store` on `file`.
template <typename Store>
std::unique_ptr<Preferences> Open(const std::filesystem::path& file) {
    return std::make_unique<Store>(file);
}

/// A SQLite store on `file`, wrapped as the game wraps the data folder's store.
template <>
std::unique_ptr<Preferences> Open<RetryingPreferences>(const std::filesystem::path& file) {
    return std::make_unique<RetryingPreferences>(
        [file] { return std::make_unique<SqlitePreferences>(file); },
        [file] { return SqlitePreferences::ReadValues(file); });
}

template <typename Store>
class PreferencesBatchTest : public ::testing::Test {
  protected:
    ScratchFolder folder;
    std::filesystem::path file = folder / "preferences";
};

using FileStores = ::testing::Types<SqlitePreferences, WebPreferences, RetryingPreferences>;
TYPED_TEST_SUITE(PreferencesBatchTest, FileStores);

TYPED_TEST(PreferencesBatchTest, ABatchIsWrittenWholeOrNotAtAll) {
    // A batch whose last write cannot be stored changes nothing; the same batch without it
    // changes everything, and reopening the file shows it.
    const std::vector<Preferences::Write> good = {
        {"level", 4}, {"name", std::string("oak")}, {"old", {}}, {"volume", 0.25f}};
    std::vector<Preferences::Write> bad = good;
    bad.push_back({"broken", std::numeric_limits<float>::quiet_NaN()});
    {
        const std::unique_ptr<Preferences> opened = Open<TypeParam>(this->file);
        Preferences& store = *opened;
        store.SetInt("level", 3);
        store.SetInt("old", 1);
        EXPECT_THROW(store.Apply(bad), Preferences::Error);
        EXPECT_EQ(store.GetInt("level"), 3);
        EXPECT_EQ(store.GetInt("old"), 1);
        EXPECT_FALSE(store.HasKey("name"));
        EXPECT_FALSE(store.HasKey("broken"));
        store.Apply(good);
    }
    const std::unique_ptr<Preferences> opened = Open<TypeParam>(this->file);
    Preferences& reopened = *opened;
    EXPECT_EQ(reopened.GetInt("level"), 4);
    EXPECT_EQ(reopened.GetString("name"), "oak");
    EXPECT_FALSE(reopened.HasKey("old"));
    EXPECT_EQ(reopened.GetFloat("volume"), 0.25f);
}

}  // namespace
}  // namespace turnery
