// The persistent data folder and crash-safe file replacement.
#include "platform/storage/PersistentData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "support/EnvironmentOverride.h"
#include "support/ScratchFolder.h"

namespace turnery {
namespace {

using ::testing::HasSubstr;

// Each case sets all three variables, so a value from the machine running the test cannot decide
// the result. The order is TURNERY_DATA_DIR as given, then XDG_DATA_HOME plus /turnery, then HOME
// plus /.local/share/turnery.
TEST(PersistentDataFolder, ChosenFromTheEnvironmentInOrderAndCreated) {
    ScratchFolder scratch;
    const std::string root = scratch.Path().string();
    const struct {
        const char* what;
        // An empty optional takes the variable out of the environment, while an empty string sets
        // it to nothing; the third case needs that difference.
        std::optional<std::string> own, xdg, home;
        std::string expected;
    } cases[] = {
        {"own folder wins", root + "/own", root + "/xdg", root + "/home", root + "/own"},
        {"XDG data home", std::nullopt, root + "/xdg", root + "/home", root + "/xdg/turnery"},
        {"empty values are unset", "", "", root + "/home", root + "/home/.local/share/turnery"},
        {"relative XDG ignored", std::nullopt, "relative/xdg", root + "/home",
         root + "/home/.local/share/turnery"},
    };
    for (const auto& c : cases) {
        EnvironmentOverride env;
        env.Set("TURNERY_DATA_DIR", c.own);
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        EXPECT_EQ(PersistentData::Folder(), std::filesystem::path(c.expected)) << c.what;
        // Folder() makes the folder, parents included, as part of the lookup. The last two cases
        // share one path, so the fourth also covers a folder that already exists.
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.what;
    }
    EnvironmentOverride none;
    none.Set("TURNERY_DATA_DIR", std::nullopt);
    none.Set("XDG_DATA_HOME", std::nullopt);
    none.Set("HOME", std::nullopt);
    // With nothing to build a path from, the call throws instead of falling back to another place.
    EXPECT_THROW(PersistentData::Folder(), std::runtime_error);
}

class AtomicWriteTest : public ::testing::Test {
  protected:
    ScratchFolder folder;
    std::filesystem::path file = folder / "record.txt";
};

TEST_F(AtomicWriteTest, CreatesAndReplacesWithoutLeavingTheTemporaryFile) {
    PersistentData::WriteFileAtomically(file, "first");
    EXPECT_EQ(ScratchFolder::Read(file), "first");
    PersistentData::WriteFileAtomically(file, "second, longer than the first");
    EXPECT_EQ(ScratchFolder::Read(file), "second, longer than the first");
    // The saves run 5, 29 and 0 bytes, so the last one shows that a shorter text leaves no tail of
    // a longer one.
    PersistentData::WriteFileAtomically(file, "");
    EXPECT_EQ(ScratchFolder::Read(file), "");
    EXPECT_FALSE(std::filesystem::exists(PersistentData::TemporaryFileOf(file)));
}

TEST_F(AtomicWriteTest, ACrashBetweenWriteAndRenameLeavesTheOldFileWhole) {
    PersistentData::WriteFileAtomically(file, "old record");
    // The child process dies the way a crash would, after the new data is durable in the
    // temporary file and before the rename: no destructors, no cleanup.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The hook runs between the write and the rename. Leaving through _exit also keeps the
        // child from returning into the test runner and going on with the remaining tests as a
        // second process.
        PersistentData::WriteFileAtomically(file, "new record", [] { ::_exit(0); });
        ::_exit(1);  // not reached when the hook runs
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Status 0 comes from the hook; 1 would mean the save returned without calling it, and the
    // checks below would prove nothing.
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the save did not reach the point before the rename";

    EXPECT_EQ(ScratchFolder::Read(file), "old record");
    EXPECT_EQ(ScratchFolder::Read(PersistentData::TemporaryFileOf(file)), "new record");
    // The next save goes through the stray temporary file and wins.
    PersistentData::WriteFileAtomically(file, "newer record");
    EXPECT_EQ(ScratchFolder::Read(file), "newer record");
    EXPECT_FALSE(std::filesystem::exists(PersistentData::TemporaryFileOf(file)));
}

TEST_F(AtomicWriteTest, AFailedSaveReportsTheFileAndKeepsTheOldContents) {
    PersistentData::WriteFileAtomically(file, "old record");
    // A throwing hook stops the save where the crash above did, but the process lives on, so here
    // the temporary file has to be removed as the exception passes.
    EXPECT_THROW(PersistentData::WriteFileAtomically(
                     file, "new", [] { throw std::runtime_error("interrupted"); }),
                 std::runtime_error);
    EXPECT_EQ(ScratchFolder::Read(file), "old record");
    EXPECT_FALSE(std::filesystem::exists(PersistentData::TemporaryFileOf(file)));

    // A folder that does not exist: the temporary file cannot be made.
    const std::filesystem::path nowhere = folder / "missing" / "record.txt";
    try {
        PersistentData::WriteFileAtomically(nowhere, "x");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr((folder / "missing" / "record.txt.tmp").string()));
    }
    // The target is a folder: the rename fails, the folder stays and nothing is left behind.
    const std::filesystem::path folderTarget = folder / "taken";
    // The inner folder makes the target non-empty, so its survival shows that the save did not
    // clear the way by deleting.
    std::filesystem::create_directories(folderTarget / "inside");
    EXPECT_THROW(PersistentData::WriteFileAtomically(folderTarget, "x"), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_directory(folderTarget / "inside"));
    EXPECT_FALSE(std::filesystem::exists(PersistentData::TemporaryFileOf(folderTarget)));
}

}  // namespace
}  // namespace turnery
