// The player record file: reading (byte-order mark, empty and missing files, errors that
// change nothing, values out of range, the size limit), writing, and the round trip.
#include "progress/PlayerData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <string>

#include "platform/storage/PersistentData.h"
#include "support/ScratchFolder.h"

namespace turnery {
namespace {

using ::testing::HasSubstr;

class PlayerDataTest : public ::testing::Test {
  protected:
    void SetUp() override { PlayerData::SetFilePath(file); }
    void TearDown() override { PlayerData::SetFilePath({}); }

    static PlayerData Record(int level, int money) {
        PlayerData record;
        record.levelIndex = level;
        record.moneyScore = money;
        return record;
    }

    ScratchFolder folder;
    std::filesystem::path file = folder / "player_data.txt";
};

TEST_F(PlayerDataTest, MissingFileIsCreatedEmptyAndEmptyFileChangesNothing) {
    // A new record read from a missing file stays a new record: level 1, no money.
    PlayerData fresh;
    fresh.Load();
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(ScratchFolder::Read(file), "");
    EXPECT_EQ(fresh.levelIndex, 1);
    EXPECT_EQ(fresh.moneyScore, 0);

    PlayerData record = Record(5, 70);
    record.Load();  // now empty, not missing
    EXPECT_EQ(record.levelIndex, 5);
    EXPECT_EQ(record.moneyScore, 70);
}

TEST_F(PlayerDataTest, ReadsTheTwoMembersInAnyOrderWithOrWithoutAByteOrderMark) {
    const struct {
        const char* contents;
        int level;
        int money;
    } cases[] = {
        {R"({"levelIndex": 4, "moneyScore": 900})", 4, 900},
        {"\xEF\xBB\xBF{\"levelIndex\": 4, \"moneyScore\": 900}", 4, 900},
        {"{\"moneyScore\": 1250,\n \"levelIndex\": 3}\n", 3, 1250},
        {R"({"levelIndex": 2, "moneyScore": 10, "name": "Ada", "extra": [1]})", 2, 10},
        // A missing member takes the value of a new record.
        {R"({"moneyScore": 40})", 1, 40},
        {R"({})", 1, 0},
        // The ends of the valid ranges: the play flow's saturating additions can reach INT_MAX,
        // and a level above the last one is folded back by the level manager, not here.
        {R"({"levelIndex": 1, "moneyScore": 2147483647})", 1, INT_MAX},
        {R"({"levelIndex": 2147483647, "moneyScore": 0})", INT_MAX, 0},
    };
    for (const auto& c : cases) {
        folder.Write("player_data.txt", c.contents);
        PlayerData record = Record(9, 99);
        record.Load();
        EXPECT_EQ(record.levelIndex, c.level) << c.contents;
        EXPECT_EQ(record.moneyScore, c.money) << c.contents;
    }
}

TEST_F(PlayerDataTest, UnreadableRecordsAreErrorsNamingTheFileAndKeepTheValues) {
    const char* cases[] = {
        "not json",
        "{\"levelIndex\": 4,",
        "[4, 900]",
        "\"level 4\"",
        R"({"levelIndex": "4"})",
        R"({"levelIndex": 4.5})",
        R"({"levelIndex": true})",
        R"({"moneyScore": 3000000000})",
        R"({"moneyScore": null})",
        " ",
    };
    for (const char* contents : cases) {
        folder.Write("player_data.txt", contents);
        PlayerData record = Record(6, 66);
        try {
            record.Load();
            ADD_FAILURE() << "accepted " << contents;
        } catch (const PlayerData::Error& e) {
            EXPECT_THAT(e.what(), HasSubstr(file.string())) << contents;
        }
        EXPECT_EQ(record.levelIndex, 6) << contents;
        EXPECT_EQ(record.moneyScore, 66) << contents;
    }
    // A record file that is a folder cannot be opened.
    std::filesystem::create_directories(folder / "folder_record");
    PlayerData::SetFilePath(folder / "folder_record");
    PlayerData record;
    EXPECT_THROW(record.Load(), PlayerData::Error);
    // A pipe has no end to read to: refused before reading, not waited on.
    const std::filesystem::path pipe = folder / "pipe_record";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    PlayerData::SetFilePath(pipe);
    EXPECT_THROW(record.Load(), PlayerData::Error);
}

TEST_F(PlayerDataTest, ValuesOutOfRangeAreErrorsNamingTheMember) {
    const struct {
        const char* contents;
        const char* member;
    } cases[] = {
        {R"({"levelIndex": 4, "moneyScore": -1})", "moneyScore"},
        {R"({"levelIndex": 4, "moneyScore": -2147483648})", "moneyScore"},
        {R"({"levelIndex": 4, "moneyScore": 2147483648})", "moneyScore"},
        {R"({"levelIndex": 4, "moneyScore": 18446744073709551616})", "moneyScore"},
        {R"({"levelIndex": 0, "moneyScore": 900})", "levelIndex"},
        {R"({"levelIndex": -3, "moneyScore": 2147483647})", "levelIndex"},
        {R"({"levelIndex": -2147483648})", "levelIndex"},
        {R"({"levelIndex": 2147483648})", "levelIndex"},
    };
    for (const auto& c : cases) {
        folder.Write("player_data.txt", c.contents);
        PlayerData record = Record(6, 66);
        try {
            record.Load();
            ADD_FAILURE() << "accepted " << c.contents;
        } catch (const PlayerData::Error& e) {
            EXPECT_THAT(e.what(), HasSubstr(file.string())) << c.contents;
            EXPECT_THAT(e.what(), HasSubstr(std::string("\"") + c.member + "\"")) << c.contents;
        }
        EXPECT_EQ(record.levelIndex, 6) << c.contents;
        EXPECT_EQ(record.moneyScore, 66) << c.contents;
    }
}

TEST_F(PlayerDataTest, AFileOverTheSizeLimitIsRefusedByItsSize) {
    const std::string object = R"({"levelIndex": 4, "moneyScore": 900})";
    const auto padded = [&](std::size_t bytes) {
        return std::string(bytes - object.size(), ' ') + object;
    };
    // At the limit the record reads; one byte more, or a valid object behind 10 MB of spaces,
    // is refused, and the message gives the size that the file system reported: the reader
    // never holds more than one byte past the limit, so it can only know it from there.
    const struct {
        std::size_t bytes;
        bool reads;
    } cases[] = {
        {PlayerData::kMaxFileBytes, true},
        {PlayerData::kMaxFileBytes + 1, false},
        {10 * 1024 * 1024 + object.size(), false},
    };
    for (const auto& c : cases) {
        folder.Write("player_data.txt", padded(c.bytes));
        PlayerData record = Record(6, 66);
        if (c.reads) {
            EXPECT_NO_THROW(record.Load()) << c.bytes;
            EXPECT_EQ(record.levelIndex, 4) << c.bytes;
            EXPECT_EQ(record.moneyScore, 900) << c.bytes;
            continue;
        }
        try {
            record.Load();
            ADD_FAILURE() << "accepted " << c.bytes << " bytes";
        } catch (const PlayerData::Error& e) {
            EXPECT_THAT(e.what(), HasSubstr(file.string())) << c.bytes;
            EXPECT_THAT(e.what(), HasSubstr(std::to_string(c.bytes) + " bytes")) << c.bytes;
        }
        EXPECT_EQ(record.levelIndex, 6) << c.bytes;
        EXPECT_EQ(record.moneyScore, 66) << c.bytes;
    }
    // Text handed over directly obeys the same limit.
    PlayerData record = Record(6, 66);
    EXPECT_NO_THROW(record.FromJsonText(padded(PlayerData::kMaxFileBytes), "memory"));
    EXPECT_EQ(record.levelIndex, 4);
    record = Record(6, 66);
    EXPECT_THROW(record.FromJsonText(padded(PlayerData::kMaxFileBytes + 1), "memory"),
                 PlayerData::Error);
    EXPECT_EQ(record.levelIndex, 6);
}

TEST_F(PlayerDataTest, SaveThenLoadGivesTheRecordBack) {
    Record(7, 3456).Save();
    EXPECT_EQ(ScratchFolder::Read(file), "{\"levelIndex\":7,\"moneyScore\":3456}\n");
    PlayerData loaded;
    loaded.Load();
    EXPECT_EQ(loaded.levelIndex, 7);
    EXPECT_EQ(loaded.moneyScore, 3456);

    Record(8, 4000).Save();  // replaces
    loaded.Load();
    EXPECT_EQ(loaded.levelIndex, 8);
    EXPECT_EQ(loaded.moneyScore, 4000);
    EXPECT_FALSE(std::filesystem::exists(PersistentData::TemporaryFileOf(file)));
}

TEST_F(PlayerDataTest, AnInterruptedSaveLeavesThePreviousRecordWhole) {
    Record(3, 1250).Save();
    // What a crash after writing the temporary file and before the rename leaves behind.
    folder.Write("player_data.txt.tmp", "{\"levelIndex\": 4, \"mon");
    PlayerData loaded;
    loaded.Load();
    EXPECT_EQ(loaded.levelIndex, 3);
    EXPECT_EQ(loaded.moneyScore, 1250);
    // The next save is not disturbed by the leftover.
    Record(4, 1700).Save();
    loaded.Load();
    EXPECT_EQ(loaded.levelIndex, 4);
    EXPECT_EQ(loaded.moneyScore, 1700);
}

TEST_F(PlayerDataTest, SaveWithoutAFilePathOrIntoAMissingFolderFails) {
    PlayerData::SetFilePath({});
    EXPECT_THROW(PlayerData().Save(), PlayerData::Error);
    PlayerData::SetFilePath(folder / "no" / "such" / "player_data.txt");
    EXPECT_THROW(PlayerData().Save(), PlayerData::Error);
}

}  // namespace
}  // namespace turnery
