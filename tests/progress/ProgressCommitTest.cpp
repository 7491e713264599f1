// ProgressCommit: the player record and the store's writes of one change are both old or both
// new after any failure or kill, once Recover has run.
#include "progress/ProgressCommit.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/storage/PersistentData.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/SqlitePreferences.h"
#include "support/KilledChild.h"
#include "support/MemoryPreferences.h"
#include "support/ScratchFolder.h"

namespace turnery {
namespace {

using Step = ProgressCommit::Step;

std::string WonKey(int level) { return "Lvl" + std::to_string(level) + "_isWon_bool"; }
std::string StarsKey(int level) { return "Lvl" + std::to_string(level) + "_stars"; }

/// The store's writes of a pass of `level`: its tile won with a level-dependent star count.
std::vector<Preferences::Write> PassOf(int level) {
    return {{WonKey(level), 1}, {StarsKey(level), 1 + level % 3}};
}

class ProgressCommitTest : public ::testing::Test {
  protected:
    void SetUp() override { PlayerData::SetFilePath(RecordFile()); }
    void TearDown() override {
        ProgressCommit::SetStepHook({});
        PreferencesStore::Install(nullptr);
        PlayerData::SetFilePath({});
    }
    std::filesystem::path RecordFile() const { return folder / "player_data.txt"; }
    std::filesystem::path StoreFile() const { return folder / "prefs.sqlite"; }
    MemoryStore& InstallMemoryStore() {
        auto store = std::make_unique<MemoryStore>();
        MemoryStore& installed = *store;
        PreferencesStore::Install(std::move(store));
        return installed;
    }
    PlayerData ReadRecord() const {
        PlayerData record;
        record.Load();
        return record;
    }
    static PlayerData Record(int level, int money) {
        PlayerData record;
        record.levelIndex = level;
        record.moneyScore = money;
        return record;
    }

    ScratchFolder folder;
};

TEST_F(ProgressCommitTest, AppliesBothHalvesInStepOrderAndLeavesNoNote) {
    PreferencesStore::Install(std::make_unique<SqlitePreferences>(StoreFile()));
    std::vector<Step> steps;
    ProgressCommit::SetStepHook([&](Step step) {
        // At each step, what the disk holds so far.
        const bool noted = PreferencesStore::Shared().HasKey(ProgressCommit::kPendingKey);
        const bool tiled = PreferencesStore::Shared().HasKey(WonKey(4));
        const bool recorded = std::filesystem::exists(RecordFile()) && ReadRecord().levelIndex == 5;
        steps.push_back(step);
        switch (step) {
            case Step::kStoreWritten:
            case Step::kRecordWritten:
                EXPECT_TRUE(noted && tiled && !recorded) << static_cast<int>(step);
                break;
            case Step::kRecordReplaced:
                EXPECT_TRUE(noted && tiled && recorded);
                break;
            case Step::kNoteRemoved:
                EXPECT_TRUE(!noted && tiled && recorded);
                break;
        }
    });
    ProgressCommit::Apply(Record(5, 120), PassOf(4));

    EXPECT_EQ(steps, (std::vector<Step>{Step::kStoreWritten, Step::kRecordWritten,
                                        Step::kRecordReplaced, Step::kNoteRemoved}));
    EXPECT_EQ(ReadRecord().levelIndex, 5);
    EXPECT_EQ(ReadRecord().moneyScore, 120);
    EXPECT_EQ(PreferencesStore::Shared().GetInt(StarsKey(4)), 1 + 4 % 3);
    EXPECT_FALSE(ProgressCommit::Unsaved());
    EXPECT_FALSE(ProgressCommit::Recover()) << "nothing is left to complete";
}

TEST_F(ProgressCommitTest, AStoreThatCannotBeWrittenKeepsTheRecordOldAndRetriesItsWrites) {
    MemoryStore& store = InstallMemoryStore();
    ProgressCommit::Apply(Record(3, 50), PassOf(2));
    store.failWrites = true;
    try {
        ProgressCommit::Apply(Record(4, 90), PassOf(3));
        FAIL() << "a store that cannot be written must fail the commit";
    } catch (const ProgressCommit::Error& e) {
        EXPECT_EQ(e.GetStage(), ProgressCommit::Error::Stage::kNothingSaved);
        EXPECT_NE(std::string(e.what()).find("No space left"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(ProgressCommit::Unsaved());
    EXPECT_EQ(ReadRecord().levelIndex, 3) << "the record stays with the store's old tiles";
    EXPECT_FALSE(store.HasKey(WonKey(3)));

    // The next commit, once the disk writes again, brings the missed tile along.
    store.failWrites = false;
    ProgressCommit::Apply(Record(5, 130), PassOf(4));
    EXPECT_FALSE(ProgressCommit::Unsaved());
    EXPECT_EQ(ReadRecord().levelIndex, 5);
    EXPECT_EQ(store.GetInt(WonKey(3)), 1);
    EXPECT_EQ(store.GetInt(WonKey(4)), 1);
    EXPECT_FALSE(store.HasKey(ProgressCommit::kPendingKey));
}

TEST_F(ProgressCommitTest, ARecordThatCannotBeWrittenIsCompletedByRecover) {
    MemoryStore& store = InstallMemoryStore();
    ProgressCommit::Apply(Record(2, 10), PassOf(1));
    // A folder in the temporary file's place makes the record's write fail after the store's.
    std::filesystem::create_directory(PersistentData::TemporaryFileOf(RecordFile()));
    try {
        ProgressCommit::Apply(Record(3, 40), PassOf(2));
        FAIL() << "a record that cannot be written must fail the commit";
    } catch (const ProgressCommit::Error& e) {
        EXPECT_EQ(e.GetStage(), ProgressCommit::Error::Stage::kStoreSaved);
        EXPECT_NE(std::string(e.what()).find("player_data.txt"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(ProgressCommit::Unsaved());
    EXPECT_EQ(ReadRecord().levelIndex, 2);
    EXPECT_TRUE(store.HasKey(ProgressCommit::kPendingKey));

    std::filesystem::remove(PersistentData::TemporaryFileOf(RecordFile()));
    EXPECT_TRUE(ProgressCommit::Recover());
    EXPECT_FALSE(ProgressCommit::Unsaved());
    EXPECT_EQ(ReadRecord().levelIndex, 3);
    EXPECT_EQ(ReadRecord().moneyScore, 40);
    EXPECT_FALSE(store.HasKey(ProgressCommit::kPendingKey));
}

TEST_F(ProgressCommitTest, ANoteThatIsNoRecordIsRemovedWithoutTouchingTheRecord) {
    MemoryStore& store = InstallMemoryStore();
    ProgressCommit::Apply(Record(6, 300), {});
    for (const char* note : {"{\"levelIndex\": 0}", "not json", "[7]"}) {
        store.SetString(ProgressCommit::kPendingKey, note);
        EXPECT_FALSE(ProgressCommit::Recover()) << note;
        EXPECT_FALSE(store.HasKey(ProgressCommit::kPendingKey)) << note;
        EXPECT_EQ(ReadRecord().levelIndex, 6) << note;
    }
}

// ---- Kills ------------------------------------------------------------------------------------

/// What a kill left on the disk: the record's level and money, and the tiles marked won.
struct DiskState {
    int level = 1;
    int money = 0;
    bool noted = false;
    /// Whether the tiles won are exactly the levels below the record's, each with its stars,
    /// and the money is what those passes pay.
    bool consistent = false;
};

constexpr int kPay = 10;

/// Reads the record (PlayerData::FilePath) and the shared store as a new start would, before
/// or after its repair.
DiskState ReadDisk() {
    DiskState state;
    PlayerData data;
    data.Load();
    state.level = data.levelIndex;
    state.money = data.moneyScore;
    const Preferences& store = PreferencesStore::Shared();
    state.noted = store.HasKey(ProgressCommit::kPendingKey);
    state.consistent = state.money == kPay * (state.level - 1);
    for (int level = 1; level <= state.level + 1; ++level) {
        const bool won = store.GetInt(WonKey(level)) == 1;
        const bool shouldBeWon = level < state.level;
        if (won != shouldBeWon) state.consistent = false;
        if (won && store.GetInt(StarsKey(level)) != 1 + level % 3) state.consistent = false;
    }
    return state;
}

/// The child's life: start as the game does (repair, read the record), tell the parent through
/// `started`, then pass levels one after another until killed, or until `passes` are done.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& storeFile, int started,
                                  int passes) {
    PreferencesStore::Install(std::make_unique<SqlitePreferences>(storeFile));
    ProgressCommit::Recover();
    PlayerData record;
    record.Load();
    SignalStarted(started);
    for (int pass = 0; pass < passes; ++pass) {
        const int level = record.levelIndex;
        record.levelIndex += 1;
        record.moneyScore += kPay;
        ProgressCommit::Apply(record, PassOf(level));
    }
    ::_exit(0);
}

TEST_F(ProgressCommitTest, KillsAtEveryWriteAndAtRandomLeaveBothOldOrBothNewAfterRepair) {
    // Starting state: a store with its table and an empty record.
    { SqlitePreferences create(StoreFile()); }
    PlayerData().Save();

    constexpr int kPlacedRounds = 52;  // × 4 steps
    constexpr int kRandomKills = 60;
    const std::vector<Step> steps = {Step::kStoreWritten, Step::kRecordWritten,
                                     Step::kRecordReplaced, Step::kNoteRemoved};
    const int placedKills = kPlacedRounds * static_cast<int>(steps.size());
    std::mt19937 random(20270103);
    // How long one whole pass takes here, measured on the kills after the last step; random
    // kills then fall anywhere in the first three passes of a child.
    Microseconds passTime{0};

    int kills = 0;
    int caughtBetween = 0;
    int caughtBetweenAtStoreSteps = 0;
    int mismatches = 0;
    int lastLevel = 1;
    int placedPasses = 0;
    for (int round = 0; round < placedKills + kRandomKills; ++round) {
        const bool placed = round < placedKills;
        const Step target = steps[static_cast<std::size_t>(round) % steps.size()];
        std::optional<Microseconds> killAfter;
        if (!placed) {
            std::uniform_real_distribution<double> delay(0.0, 3.0 * passTime.count());
            killAfter = Microseconds(delay(random));
        }
        const KilledRun run = RunKilledChild(
            [&](int started) {
                if (placed) {
                    ProgressCommit::SetStepHook([target](Step step) {
                        if (step == target) ::raise(SIGKILL);
                    });
                }
                PlayUntilKilled(StoreFile(), started, placed ? 1 : 1000);
            },
            killAfter);
        ASSERT_TRUE(run.started) << "the child died before its first pass";
        if (placed && target == Step::kNoteRemoved) passTime += run.ran / kPlacedRounds;
        if (!run.killed) {
            // Only a random kill may come too late, after all of its passes.
            ASSERT_FALSE(placed) << "the child was to be killed at step "
                                 << static_cast<int>(target);
            ASSERT_TRUE(run.exitedCleanly);
            continue;
        }
        ++kills;

        // The next start: first what the kill left, then the repair step, then the result.
        PreferencesStore::Install(std::make_unique<SqlitePreferences>(StoreFile()));
        const DiskState before = ReadDisk();
        if (!before.consistent) {
            ++caughtBetween;
            if (placed && (target == Step::kStoreWritten || target == Step::kRecordWritten)) {
                ++caughtBetweenAtStoreSteps;
            }
        }
        ProgressCommit::Recover();
        const DiskState after = ReadDisk();
        PreferencesStore::Install(nullptr);
        if (!after.consistent || after.noted) ++mismatches;
        EXPECT_GE(after.level, lastLevel) << "a kill took progress back";
        lastLevel = after.level;
        if (placed) placedPasses = lastLevel - 1;
    }
    std::printf("progress kills: %d (%d placed after each write, %d random), caught between "
                "writes: %d, mismatches after repair: %d, passes kept: %d\n",
                kills, placedKills, kills - placedKills, caughtBetween, mismatches,
                lastLevel - 1);
    EXPECT_EQ(mismatches, 0);
    EXPECT_GE(kills, placedKills + kRandomKills / 2);
    // A kill after the store's commit and before the record's rename always finds the two
    // apart; the test sees it, and the repair mends it.
    EXPECT_EQ(caughtBetweenAtStoreSteps, 2 * kPlacedRounds);
    // Every placed kill comes after the store's commit, so each of those passes is kept.
    EXPECT_EQ(placedPasses, placedKills);
    EXPECT_GT(lastLevel - 1, placedPasses) << "random kills let some passes through";
}

}  // namespace
}  // namespace turnery
