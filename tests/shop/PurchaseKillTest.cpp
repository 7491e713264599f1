// Purchases on disk under kills: a child buys and equips woods in a loop and is SIGKILLed,
// after each of the four writes of a buy's or an equip's commit and at random moments; after
// each kill the next start repairs (as the level manager's load does) and then the money plus
// the prices of what is owned is what was earned, every owned item was paid for once, and the
// equipped wood is owned.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/storage/PreferencesStore.h"
#include "platform/storage/SqlitePreferences.h"
#include "progress/PlayerData.h"
#include "progress/ProgressCommit.h"
#include "shop/Shop.h"
#include "shop/ShopCatalogue.h"
#include "shop/StoredPurchases.h"
#include "support/KilledChild.h"
#include "support/ScratchFolder.h"

namespace turnery {
namespace {

using Step = ProgressCommit::Step;

constexpr int kEarned = 1'000'000;
constexpr int kWoods = 1500;

/// Many woods at small prices, so that a long run of kills never runs out of things to buy.
ShopCatalogue ManyWoods() {
    std::vector<WoodSpecies> woods;
    for (int i = 0; i < kWoods; ++i) {
        WoodSpecies wood;
        wood.id = "W" + std::to_string(i);
        wood.name = wood.id;
        wood.price = i == 0 ? 0 : 1 + i % 7;
        woods.push_back(wood);
    }
    return ShopCatalogue(std::move(woods), std::nullopt);
}

struct DiskState {
    int money = 0;
    std::vector<std::string> owned;
    std::string equipped;
    bool noted = false;
    /// Money plus the prices of what is owned is what was earned, each item once, all known;
    /// the equipped wood is owned.
    bool consistent = false;
};

DiskState ReadDisk(const ShopCatalogue& catalogue) {
    DiskState state;
    PlayerData record;
    record.Load();
    state.money = record.moneyScore;
    Preferences& store = PreferencesStore::Shared();
    state.owned = StoredPurchases::SplitIds(store.GetString(StoredPurchases::kOwnedKey).value_or(""));
    state.equipped = store.GetString(StoredPurchases::kEquippedKey).value_or("");
    state.noted = store.HasKey(ProgressCommit::kPendingKey);
    long long paid = 0;
    bool known = true;
    for (const std::string& id : state.owned) {
        const ShopItem* item = catalogue.Find(id);
        if (item == nullptr) {
            known = false;
        } else {
            paid += item->price;
        }
    }
    const std::set<std::string> once(state.owned.begin(), state.owned.end());
    const bool equippedOwned =
        state.equipped.empty() || once.contains(state.equipped) ||
        state.equipped == ShopCatalogue::WoodItemId(catalogue.FirstWood());
    state.consistent = known && once.size() == state.owned.size() && equippedOwned &&
                       state.money + paid == kEarned;
    return state;
}

/// The child: start as the game does (repair, read the record), tell the parent through
/// `started`, then buy the next wood and equip it, again and again, `rounds` times.
[[noreturn]] void ShopUntilKilled(const ShopCatalogue& catalogue,
                                  const std::filesystem::path& storeFile, int started,
                                  int rounds) {
    PreferencesStore::Install(std::make_unique<SqlitePreferences>(storeFile));
    ProgressCommit::Recover();
    PlayerData record;
    record.Load();
    StoredPurchases book(record);
    Shop shop(catalogue, book);
    SignalStarted(started);
    for (int round = 0; round < rounds; ++round) {
        const std::size_t next = shop.Ledger().owned.size() + 1;
        if (next >= catalogue.Woods().size()) ::_exit(4);
        const std::string id = ShopCatalogue::WoodItemId(catalogue.Woods()[next]);
        if (shop.Buy(id).outcome != Shop::Outcome::Bought) ::_exit(5);
        if (shop.Equip(id).outcome != Shop::Outcome::Equipped) ::_exit(6);
    }
    ::_exit(0);
}

TEST(PurchaseKill, KillsAtEveryWriteOfABuyOrAnEquipAndAtRandomLoseAndDuplicateNothing) {
    ScratchFolder folder;
    const std::filesystem::path storeFile = folder / "prefs.sqlite";
    PlayerData::SetFilePath(folder / "player_data.txt");
    { SqlitePreferences create(storeFile); }
    PlayerData start;
    start.moneyScore = kEarned;
    start.Save();
    const ShopCatalogue catalogue = ManyWoods();

    constexpr int kPlacedRounds = 40;  // × 4 steps, alternately in a buy and in an equip
    constexpr int kRandomKills = 70;
    const std::vector<Step> steps = {Step::kStoreWritten, Step::kRecordWritten,
                                     Step::kRecordReplaced, Step::kNoteRemoved};
    const int placedKills = kPlacedRounds * static_cast<int>(steps.size());
    std::mt19937 random(20270103);
    Microseconds buyAndEquipTime{0};

    int kills = 0;
    int caughtBetween = 0;
    int mismatches = 0;
    std::size_t lastOwned = 0;
    for (int round = 0; round < placedKills + kRandomKills; ++round) {
        const bool placed = round < placedKills;
        const Step target = steps[static_cast<std::size_t>(round) % steps.size()];
        // Rounds of a placed step alternate between the buy (commit 1) and the equip (2).
        const int commit = 1 + (round / static_cast<int>(steps.size())) % 2;
        std::optional<Microseconds> killAfter;
        if (!placed) {
            std::uniform_real_distribution<double> delay(0.0, 3.0 * buyAndEquipTime.count());
            killAfter = Microseconds(delay(random));
        }
        const KilledRun run = RunKilledChild(
            [&](int started) {
                if (placed) {
                    auto commits = std::make_shared<int>(0);
                    ProgressCommit::SetStepHook([target, commit, commits](Step step) {
                        if (step == Step::kStoreWritten) ++*commits;
                        if (step == target && *commits == commit) ::raise(SIGKILL);
                    });
                }
                ShopUntilKilled(catalogue, storeFile, started, placed ? 1 : 1000);
            },
            killAfter);
        ASSERT_TRUE(run.started) << "the child died before its first purchase";
        if (placed && target == Step::kNoteRemoved && commit == 2) {
            buyAndEquipTime += run.ran / (kPlacedRounds / 2);
        }
        if (!run.killed) {
            ASSERT_FALSE(placed) << "the child was to be killed at step "
                                 << static_cast<int>(target) << " of commit " << commit;
            ASSERT_TRUE(run.exitedCleanly)
                << "the child's shop refused a purchase: " << run.exitStatus;
            continue;
        }
        ++kills;

        // The next start: what the kill left, the repair, then the state the game reads.
        PreferencesStore::Install(std::make_unique<SqlitePreferences>(storeFile));
        if (!ReadDisk(catalogue).consistent) ++caughtBetween;
        ProgressCommit::Recover();
        const DiskState after = ReadDisk(catalogue);
        PreferencesStore::Install(nullptr);
        if (!after.consistent || after.noted) {
            ++mismatches;
            ADD_FAILURE() << "round " << round << ": money " << after.money << ", "
                          << after.owned.size() << " owned, equipped " << after.equipped;
        }
        EXPECT_GE(after.owned.size(), lastOwned) << "a kill took a purchase back";
        lastOwned = after.owned.size();
    }
    std::printf("purchase kills: %d (%d placed after each write, %d random), caught between "
                "writes: %d, mismatches after repair: %d, woods bought: %zu\n",
                kills, placedKills, kills - placedKills, caughtBetween, mismatches, lastOwned);
    EXPECT_EQ(mismatches, 0);
    EXPECT_GE(kills, 200);
    // A buy killed after the store's commit and before the record's rename finds the two
    // apart (the item owned, the money not yet down); the repair mends every one of them.
    EXPECT_GE(caughtBetween, kPlacedRounds / 2 * 2);
    PlayerData::SetFilePath({});
}

}  // namespace
}  // namespace turnery
