// The player bot with what the shop sells: every wood species and every chisel of the shop
// passes its levels at a good accuracy (two levels each here, spread so that together they
// cover all ten; TURNERY_KIT_LEVELS=all plays each on every level), and the bot's own
// shopping: after its set number of levels it buys the first wood it can afford by touch,
// equips it, plays the next level in it, and its summary says what it paid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "autoplay/AutoplayRun.h"
#include "game/GameScenes.h"
#include "game/ShopScene.h"
#include "platform/backend/FrameLoop.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/PreferencesStore.h"
#include "progress/LevelController.h"
#include "progress/LevelManager.h"
#include "progress/MainMenuLevels.h"
#include "progress/PlayerData.h"
#include "shop/ShopCatalogue.h"
#include "shop/StoredPurchases.h"
#include "support/HeadlessGame.h"

namespace turnery {
namespace {

struct Played {
    std::vector<AutoplayRun::Level> levels;
    std::vector<AutoplayRun::Purchase> purchases;
    std::vector<std::string> lines;
    bool succeeded = false;
};

/// A fresh data folder named `name` holding a record at `level` with `money`, and the store's
/// purchases; then the game from its home screen with the bot playing `levels` levels.
Played Play(const std::string& name, int level, int money, const std::string& owned,
            const std::string& equipped, PlayerBot::Settings settings) {
    const std::filesystem::path folder = UseFreshDataFolder(name);
    MainMenuLevels::x = 0;
    LevelController::LvlNo = 0;
    PlayerData::SetFilePath(folder / LevelManager::kFileName);
    PlayerData record;
    record.levelIndex = level;
    record.moneyScore = money;
    record.Save();
    PreferencesStore::Shared().SetString(StoredPurchases::kOwnedKey, owned);
    PreferencesStore::Shared().SetString(StoredPurchases::kEquippedKey, equipped);

    Played played;
    HeadlessBackend backend({TURNERY_AUTOPLAY_WIDTH, TURNERY_AUTOPLAY_HEIGHT, TURNERY_AUTOPLAY_DT, 0});
    HeadlessGame game(backend, TURNERY_AUTOPLAY_WIDTH, TURNERY_AUTOPLAY_HEIGHT);
    Engine& engine = game.engine;
    engine.LoadScene(GameScenes::kHome);
    AutoplayRun run(engine, settings);
    FrameLoop::Settings loop;
    loop.frameLimit = static_cast<std::size_t>(settings.levels) * 3000 + 3000;
    loop.touchSource = run.TouchSource();
    const FrameLoop::Result result =
        FrameLoop::Run(engine, backend, loop, [&](std::size_t) { return run.AfterFrame(); });
    EXPECT_FALSE(run.Problem()) << *run.Problem();
    played.succeeded = run.Succeeded();
    played.levels = run.Levels();
    played.purchases = run.Purchases();
    played.lines = run.SummaryLines(result);
    PreferencesStore::Close();
    return played;
}

/// One kit: a species to equip, or a shop chisel to carve with (on the free wood).
struct Kit {
    std::string wood;    // species id, or empty
    std::string chisel;  // shop chisel id, or empty
};

std::vector<Kit> Kits() {
    std::vector<Kit> kits;
    const ShopCatalogue catalogue = ShopCatalogue::Load();
    for (const WoodSpecies& wood : catalogue.Woods()) kits.push_back({wood.id, ""});
    for (const ShopChisel& chisel : catalogue.Chisels()) kits.push_back({"", chisel.id});
    return kits;
}

class KitAutoplay : public ::testing::TestWithParam<int> {};

TEST_P(KitAutoplay, PassesItsLevels) {
    const int index = GetParam();
    const std::vector<Kit> kits = Kits();
    ASSERT_LT(static_cast<std::size_t>(index), kits.size());
    const Kit& kit = kits[static_cast<std::size_t>(index)];
    const ShopCatalogue catalogue = ShopCatalogue::Load();
    const char* all = std::getenv("TURNERY_KIT_LEVELS");
    const bool everyLevel = all != nullptr && std::string(all) == "all";
    const int first = everyLevel ? 1 : 1 + (2 * index) % 10;
    const int count = everyLevel ? 10 : 2;

    PlayerBot::Settings settings{.levels = count, .shopAfter = 0};
    std::string owned;
    std::string equipped;
    std::string chiselName;
    if (!kit.wood.empty()) {
        const WoodSpecies* wood = catalogue.FindWood(kit.wood);
        ASSERT_NE(wood, nullptr);
        owned = equipped = ShopCatalogue::WoodItemId(*wood);
    } else {
        owned = "chisel/" + kit.chisel;
        for (const ShopChisel& c : catalogue.Chisels()) {
            if (c.id == kit.chisel) chiselName = c.info.name;
        }
        settings.chisel = chiselName;
    }
    SCOPED_TRACE((kit.wood.empty() ? "chisel " + chiselName : "wood " + kit.wood) +
                 ", levels from " + std::to_string(first));
    const Played played =
        Play("Kit" + std::to_string(index), first, 0, owned, equipped, settings);
    EXPECT_TRUE(played.succeeded);
    ASSERT_EQ(played.levels.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const AutoplayRun::Level& level = played.levels[static_cast<std::size_t>(i)];
        SCOPED_TRACE("level " + std::to_string(level.level));
        EXPECT_EQ(level.level, (first - 1 + i) % 10 + 1);
        EXPECT_TRUE(level.passed);
        EXPECT_GE(level.accuracy, 0.6f);
        if (!chiselName.empty()) {
            EXPECT_EQ(level.chisel, chiselName);
        }
        // The figures, for whoever runs the kits to judge them.
        std::printf("kit %s: level %d with %s: accuracy %.3f, %s\n",
                    (kit.wood.empty() ? chiselName : kit.wood).c_str(), level.level,
                    level.chisel.c_str(), static_cast<double>(level.accuracy),
                    level.passed ? "passed" : "failed");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWoodAndShopChisel, KitAutoplay,
                         ::testing::Range(0, static_cast<int>(Kits().size())));

TEST(BotShopping, AfterItsLevelsItBuysTheFirstAffordableWoodEquipsItAndPlaysOn) {
    const ShopCatalogue catalogue = ShopCatalogue::Load();
    const WoodSpecies& cheapest = catalogue.Woods()[1];
    // Short of the cheapest wood by a little: the first level's pay makes it affordable.
    const int start = cheapest.price - 100;
    const Played played = Play("BotShopping", 1, start, "", "", {.levels = 2, .shopAfter = 1});
    EXPECT_TRUE(played.succeeded);
    ASSERT_EQ(played.levels.size(), 2u);
    ASSERT_EQ(played.purchases.size(), 1u);
    const PlayerBot::Purchase& bought = played.purchases[0].bought;
    EXPECT_EQ(bought.item, ShopCatalogue::WoodItemId(cheapest));
    EXPECT_EQ(bought.price, cheapest.price);
    EXPECT_EQ(bought.moneyAfter, played.levels[0].money - cheapest.price);
    EXPECT_EQ(played.levels[1].money,
              bought.moneyAfter +
                  static_cast<int>(std::nearbyint(played.levels[1].accuracy * 500.0f)));
    EXPECT_EQ(PreferencesStore::Shared().GetString(StoredPurchases::kEquippedKey).value_or(""),
              bought.item);

    // The summary: level 1, the purchase, level 2, the run.
    ASSERT_EQ(played.lines.size(), 4u);
    const nlohmann::json line = nlohmann::json::parse(played.lines[1]);
    ASSERT_TRUE(line.contains("purchase")) << played.lines[1];
    EXPECT_EQ(line["purchase"]["item"], bought.item);
    EXPECT_EQ(line["purchase"]["price"], cheapest.price);
    EXPECT_EQ(line["purchase"]["money_after"], bought.moneyAfter);
    EXPECT_EQ(nlohmann::json::parse(played.lines[2])["level"], 2);
}

}  // namespace
}  // namespace turnery
