// The level manager: when it loads, the level number rule, the pattern it publishes, the record
// that survives a restart, a bad record set aside, and the single registered instance.
#include "progress/LevelManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <iterator>
#include <memory>
#include <string>

#include "events/GUIEventDispatcher.h"
#include "geometry/PatternShape.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/DataFolderOverride.h"
#include "support/ScratchFolder.h"

namespace turnery {
namespace {

using ::testing::HasSubstr;

/// A data folder and an asset folder of its own, a fresh engine and a captured log.
class LevelManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dataFolder_.emplace(scratch / "data");
        Assets::SetRoot(scratch / "assets");
        for (int level : {1, 2, 3, 10, 12}) WritePattern(level);
        GUIEventDispatcher::Instance().ClearEvent();
        PatternShape::SetCurrent(nullptr);
    }
    void TearDown() override {
        engine.reset();
        dataFolder_.reset();
        Assets::SetRoot({});
        PatternShape::SetCurrent(nullptr);
        PlayerData::SetFilePath({});
        GUIEventDispatcher::Instance().ClearEvent();
    }

    /// A pattern whose first point's y is its level number, so the loaded one is recognisable.
    void WritePattern(int level) {
        scratch.Write("assets/Patterns/" + std::to_string(level) + ".json",
                      "{\"points\": [[-15, " + std::to_string(level) + "], [15, 5]]}");
    }
    std::filesystem::path RecordFile() const { return scratch / "data" / "player_data.txt"; }
    void WriteRecord(const std::string& text) const { scratch.Write("data/player_data.txt", text); }

    LevelManager& AddManager(int maxLevel = 10) {
        return engine->CreateObject("Manager").AddConfiguredComponent<LevelManager>(
            [maxLevel](LevelManager& m) { m.maxLevelIndex = maxLevel; });
    }
    static float CurrentPatternMark() {
        auto current = PatternShape::Current();
        return current ? current->points.front().y : -1.0f;
    }

    ScratchFolder scratch;
    LogCapture log;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();

  private:
    std::optional<DataFolderOverride> dataFolder_;
};

TEST_F(LevelManagerTest, LoadsOnceUnlessForcedOrAskedToReload) {
    LevelManager& manager = AddManager();
    EXPECT_TRUE(manager.NeedToReload());
    EXPECT_EQ(manager.PlayerData(), nullptr);

    manager.Load(false);  // due at creation
    ASSERT_NE(manager.PlayerData(), nullptr);
    EXPECT_FALSE(manager.NeedToReload());
    EXPECT_EQ(PlayerData::FilePath(), RecordFile());
    manager.PlayerData()->moneyScore = 123;

    manager.Load(false);  // nothing due: the record stays as changed
    EXPECT_EQ(manager.PlayerData()->moneyScore, 123);

    manager.SetNeedToReload(true);
    manager.Load(false);
    EXPECT_EQ(manager.PlayerData()->moneyScore, 0);

    manager.PlayerData()->moneyScore = 55;
    manager.Load(true);  // a new record (no file was written)
    EXPECT_EQ(manager.PlayerData()->levelIndex, 1);
    EXPECT_EQ(manager.PlayerData()->moneyScore, 0);
}

TEST_F(LevelManagerTest, PublishesThePatternOfTheRecordsLevel) {
    EXPECT_EQ(LevelManager::PatternPath(1), "Patterns/1");
    EXPECT_EQ(LevelManager::PatternPath(12), "Patterns/12");

    LevelManager& manager = AddManager(20);
    WriteRecord(R"({"levelIndex": 12, "moneyScore": 0})");
    manager.Load(true);
    EXPECT_EQ(CurrentPatternMark(), 12.0f);

    // No asset for the level: no current pattern (and the old one does not linger).
    WriteRecord(R"({"levelIndex": 7, "moneyScore": 0})");
    manager.Load(true);
    EXPECT_EQ(PatternShape::Current(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Patterns/7"));
}

// A level above the last one is what a pass on the last level leaves on disk (and the play flow
// saturates at INT_MAX): valid, and folded back to 1. Levels below 1 are corrupt (see below).
TEST_F(LevelManagerTest, LevelNumbersAboveTheLastStartOverAtOne) {
    const struct {
        int stored;
        int expected;
    } cases[] = {{11, 1}, {10, 10}, {3, 3}, {1, 1}, {INT_MAX, 1}};
    LevelManager& manager = AddManager(10);
    for (const auto& c : cases) {
        WriteRecord("{\"levelIndex\": " + std::to_string(c.stored) + ", \"moneyScore\": 9}");
        manager.Load(true);
        EXPECT_EQ(manager.PlayerData()->levelIndex, c.expected) << c.stored;
        EXPECT_EQ(manager.PlayerData()->moneyScore, 9) << c.stored;
        EXPECT_EQ(CurrentPatternMark(), static_cast<float>(c.expected)) << c.stored;
    }
}

TEST_F(LevelManagerTest, APassIsSavedAndSurvivesARestart) {
    {
        LevelManager& manager = AddManager();
        manager.Load(true);
        // What the evaluation does on a pass: change the record in place and save it.
        manager.PlayerData()->levelIndex += 1;
        manager.PlayerData()->moneyScore += 375;
        EXPECT_TRUE(manager.SavePlayerData());
        EXPECT_EQ(ScratchFolder::Read(RecordFile()), "{\"levelIndex\":2,\"moneyScore\":375}\n");
    }
    // The program ends and starts again.
    engine = std::make_unique<Engine>();
    PatternShape::SetCurrent(nullptr);
    LevelManager& manager = AddManager();
    manager.Load(true);
    EXPECT_EQ(manager.PlayerData()->levelIndex, 2);
    EXPECT_EQ(manager.PlayerData()->moneyScore, 375);
    EXPECT_EQ(CurrentPatternMark(), 2.0f);
}

TEST_F(LevelManagerTest, AnUnreadableRecordIsKeptAsideAndTheGameGoesOnFromANewRecord) {
    const std::string garbage = "{\"levelIndex\": 4, \"moneyScore\": 9";
    WriteRecord(garbage);
    LevelManager& manager = AddManager();
    manager.Load(true);

    EXPECT_EQ(manager.PlayerData()->levelIndex, 1);
    EXPECT_EQ(manager.PlayerData()->moneyScore, 0);
    EXPECT_EQ(CurrentPatternMark(), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, RecordFile().string()));
    std::filesystem::path aside = RecordFile();
    aside += ".corrupt";
    EXPECT_EQ(ScratchFolder::Read(aside), garbage);
    EXPECT_FALSE(std::filesystem::exists(RecordFile()));

    // The next save writes a fresh record and leaves the set-aside one alone.
    manager.PlayerData()->moneyScore = 20;
    EXPECT_TRUE(manager.SavePlayerData());
    EXPECT_EQ(ScratchFolder::Read(RecordFile()), "{\"levelIndex\":1,\"moneyScore\":20}\n");
    EXPECT_EQ(ScratchFolder::Read(aside), garbage);
}

TEST_F(LevelManagerTest, CorruptRecordsInARowAreEachKeptAsideUnderANameOfTheirOwn) {
    // Each load meets another bad record; none of the copies set aside replaces an earlier one.
    const std::string records[] = {
        "{\"levelIndex\": 4, \"moneyScore\": 9",
        R"({"levelIndex": 0, "moneyScore": 9})",
        "\xEF\xBB\xBFnot a record",
    };
    LevelManager& manager = AddManager();
    for (int n = 0; n < 3; ++n) {
        WriteRecord(records[n]);
        manager.Load(true);
        EXPECT_EQ(manager.PlayerData()->levelIndex, 1) << n;
        EXPECT_EQ(manager.PlayerData()->moneyScore, 0) << n;
        EXPECT_FALSE(std::filesystem::exists(RecordFile())) << n;
        EXPECT_TRUE(
            log.Contains(LogLevel::Warning, LevelManager::SetAsidePath(RecordFile(), n).string()))
            << n;
    }
    EXPECT_EQ(LevelManager::SetAsidePath(RecordFile(), 0).filename(), "player_data.txt.corrupt");
    EXPECT_EQ(LevelManager::SetAsidePath(RecordFile(), 2).filename(), "player_data.txt.corrupt.2");
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(ScratchFolder::Read(LevelManager::SetAsidePath(RecordFile(), n)), records[n])
            << n;
    }
    EXPECT_FALSE(std::filesystem::exists(LevelManager::SetAsidePath(RecordFile(), 3)));
}

TEST_F(LevelManagerTest, RecordsOutOfRangeOrOverTheSizeLimitAreCorrupt) {
    const std::string object = R"({"levelIndex": 2, "moneyScore": 9})";
    const std::string records[] = {
        R"({"levelIndex": 0, "moneyScore": 9})",
        R"({"levelIndex": -4, "moneyScore": 9})",
        R"({"levelIndex": 2, "moneyScore": -1})",
        R"({"levelIndex": 2, "moneyScore": 2147483648})",
        std::string(10 * 1024 * 1024, ' ') + object,
    };
    LevelManager& manager = AddManager();
    for (std::size_t n = 0; n < std::size(records); ++n) {
        WriteRecord(records[n]);
        manager.Load(true);
        const std::string shown =
            records[n].size() > 100 ? "10 MB of spaces, then " + object : records[n];
        EXPECT_EQ(manager.PlayerData()->levelIndex, 1) << shown;
        EXPECT_EQ(manager.PlayerData()->moneyScore, 0) << shown;
        EXPECT_EQ(CurrentPatternMark(), 1.0f) << shown;
        EXPECT_TRUE(ScratchFolder::Read(LevelManager::SetAsidePath(
                        RecordFile(), static_cast<int>(n))) == records[n])
            << shown;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"moneyScore\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"levelIndex\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bytes"));

    // The largest values saturation can reach are a record like any other.
    WriteRecord(R"({"levelIndex": 10, "moneyScore": 2147483647})");
    manager.Load(true);
    EXPECT_EQ(manager.PlayerData()->levelIndex, 10);
    EXPECT_EQ(manager.PlayerData()->moneyScore, INT_MAX);
    EXPECT_EQ(ScratchFolder::Read(RecordFile()), R"({"levelIndex": 10, "moneyScore": 2147483647})");
}

TEST_F(LevelManagerTest, AFolderInTheRecordsPlaceIsMovedAsideWithoutReplacingAnEarlierCopy) {
    // A folder cannot be hard-linked, so it takes the rename path, which must skip taken names
    // just the same.
    scratch.Write("data/player_data.txt.corrupt", "earlier");
    scratch.Write("data/player_data.txt/inside", "kept");
    LevelManager& manager = AddManager();
    manager.Load(true);
    EXPECT_EQ(manager.PlayerData()->levelIndex, 1);
    EXPECT_EQ(ScratchFolder::Read(LevelManager::SetAsidePath(RecordFile(), 0)), "earlier");
    EXPECT_EQ(ScratchFolder::Read(LevelManager::SetAsidePath(RecordFile(), 1) / "inside"), "kept");
    EXPECT_TRUE(manager.SavePlayerData());
    EXPECT_EQ(ScratchFolder::Read(RecordFile()), "{\"levelIndex\":1,\"moneyScore\":0}\n");
}

TEST_F(LevelManagerTest, ABadRecordWithEveryAsideNameTakenStaysInPlaceAndIsNotOverwritten) {
    for (int n = 0; n < LevelManager::kMaxSetAsideRecords; ++n) {
        scratch.Write(LevelManager::SetAsidePath("data/player_data.txt", n).string(),
                      "old " + std::to_string(n));
    }
    const std::string garbage = "{\"levelIndex\": 4,";
    WriteRecord(garbage);
    LevelManager& manager = AddManager();
    manager.Load(true);
    EXPECT_EQ(manager.PlayerData()->levelIndex, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not overwritten"));
    manager.PlayerData()->moneyScore = 50;
    EXPECT_FALSE(manager.SavePlayerData());
    EXPECT_EQ(ScratchFolder::Read(RecordFile()), garbage);
    for (int n = 0; n < LevelManager::kMaxSetAsideRecords; ++n) {
        ASSERT_EQ(ScratchFolder::Read(LevelManager::SetAsidePath(RecordFile(), n)),
                  "old " + std::to_string(n));
    }
}

TEST_F(LevelManagerTest, AnInterruptedSaveLosesNothing) {
    WriteRecord(R"({"levelIndex": 3, "moneyScore": 800})");
    scratch.Write("data/player_data.txt.tmp", R"({"levelIndex": 4, "mo)");
    LevelManager& manager = AddManager();
    manager.Load(true);
    EXPECT_EQ(manager.PlayerData()->levelIndex, 3);
    EXPECT_EQ(manager.PlayerData()->moneyScore, 800);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    // The save that was killed left its temporary file; the start clears it away.
    EXPECT_FALSE(std::filesystem::exists(scratch / "data" / "player_data.txt.tmp"));
    EXPECT_EQ(ScratchFolder::Read(RecordFile()), R"({"levelIndex": 3, "moneyScore": 800})");
}

TEST_F(LevelManagerTest, AStaleTemporaryFileWithoutARecordIsRemovedToo) {
    // The very first save was killed before its rename: no record yet, only the leftover.
    scratch.Write("data/player_data.txt.tmp", R"({"levelIndex": 2, "moneyScore": 5})");
    LevelManager& manager = AddManager();
    manager.Load(true);
    EXPECT_EQ(manager.PlayerData()->levelIndex, 1);
    EXPECT_FALSE(std::filesystem::exists(scratch / "data" / "player_data.txt.tmp"));
    EXPECT_FALSE(std::filesystem::exists(RecordFile()));
    manager.PlayerData()->moneyScore = 7;
    EXPECT_TRUE(manager.SavePlayerData());
    EXPECT_EQ(ScratchFolder::Read(RecordFile()), "{\"levelIndex\":1,\"moneyScore\":7}\n");
}

TEST_F(LevelManagerTest, ASaveThatCannotBeWrittenIsLoggedAndTheRecordStays) {
    LevelManager& manager = AddManager();
    manager.Load(true);
    WriteRecord(R"({"levelIndex": 2, "moneyScore": 100})");
    // A folder where the temporary file should go: the save cannot even begin.
    std::filesystem::create_directories(scratch / "data" / "player_data.txt.tmp" / "in-the-way");
    manager.PlayerData()->moneyScore = 999;
    EXPECT_FALSE(manager.SavePlayerData());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be saved"));
    EXPECT_EQ(ScratchFolder::Read(RecordFile()), R"({"levelIndex": 2, "moneyScore": 100})");
    EXPECT_EQ(manager.PlayerData()->moneyScore, 999);
}

TEST_F(LevelManagerTest, AMalformedPatternIsAnErrorAndLeavesNoPatternCurrent) {
    scratch.Write("assets/Patterns/2.json", R"({"points": [[0, 1]]})");
    WriteRecord(R"({"levelIndex": 2, "moneyScore": 0})");
    PatternShape::SetCurrent(std::make_shared<const PatternShape>());
    LevelManager& manager = AddManager();
    EXPECT_THROW(manager.Load(true), Assets::Error);
    EXPECT_EQ(PatternShape::Current(), nullptr);
}

// --- The single instance -----------------------------------------------------------------

TEST_F(LevelManagerTest, InstanceCreatesAManagerWhenThereIsNoneAndThenKeepsIt) {
    LevelManager& first = LevelManager::Instance();
    EXPECT_EQ(first.gameObject().Name(), "LevelManager");
    EXPECT_EQ(&LevelManager::Instance(), &first);
    EXPECT_EQ(engine->FindObjectsOfType<LevelManager>().size(), 1u);
}

TEST_F(LevelManagerTest, InstanceFindsASceneManagerAndASecondOneRemovesItself) {
    LevelManager& authored = AddManager();
    EXPECT_EQ(&LevelManager::Instance(), &authored);

    GameObject& extra = engine->CreateObject("Second");
    extra.AddComponent<LevelManager>();
    EXPECT_TRUE(extra.IsDestroyPending());
    engine->Step(0.016f);
    EXPECT_EQ(engine->FindObject("Second"), nullptr);
    EXPECT_EQ(&LevelManager::Instance(), &authored);
}

TEST_F(LevelManagerTest, ADestroyedManagerIsReplacedByAnotherOrANewOne) {
    LevelManager& authored = AddManager();
    EXPECT_EQ(&LevelManager::Instance(), &authored);
    engine->Destroy(authored.gameObject());
    // Destroyed this frame: already absent for Instance, which makes a new one.
    LevelManager& next = LevelManager::Instance();
    EXPECT_NE(&next, &authored);
    engine->Step(0.016f);
    EXPECT_EQ(&LevelManager::Instance(), &next);
    EXPECT_EQ(engine->FindObjectsOfType<LevelManager>().size(), 1u);
}

}  // namespace
}  // namespace turnery
