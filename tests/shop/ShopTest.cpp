// Buying and equipping: every request against a small catalogue and a book in memory, the
// catalogue and species assets as authored, and the stored book over the record and the
// preferences store.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "shop/PlayerKit.h"
#include "shop/Shop.h"
#include "shop/ShopCatalogue.h"
#include "shop/StoredPurchases.h"
#include "support/MemoryPreferences.h"

namespace turnery {
namespace {

/// A book in memory that counts its commits and can be told to refuse them.
class MemoryBook : public PurchaseBook {
  public:
    // The parameter hides the member of the same name, so the move takes from the parameter and
    // fills the member.
    explicit MemoryBook(ShopLedger ledger) : ledger(std::move(ledger)) {}
    ShopLedger Read() override { return ledger; }
    void Commit(const ShopLedger& after) override {
        // The refusal comes before the assignment and the count, so a refused commit leaves the
        // ledger as it was and can be tried again on the same book.
        if (refuse) throw std::runtime_error("disk full");
        ledger = after;
        ++commits;
    }
    // Public, so that a test can compare what was stored with what the shop reports.
    ShopLedger ledger;
    int commits = 0;
    bool refuse = false;
};

// Sets only the id, name and price; the other members keep their defaults, which is enough for
// requests that turn on price and ownership.
WoodSpecies Wood(const std::string& id, int price) {
    WoodSpecies wood;
    wood.id = id;
    wood.name = id;
    wood.price = price;
    return wood;
}

// The woods are built directly, the tools parsed from JSON. Pine must stay first and free, since
// the tests count on it being owned from the start and on the shop falling back to it. Item ids
// put the kind before the id, as in "wood/Maple" or "colours/Pastel".
ShopCatalogue SmallCatalogue() {
    const Assets::Document tools = Assets::Parse(R"({
        "chisels": [{"id": "Gouge", "price": 300, "name": "Gouge", "buttonTexture": "chisel:g",
                     "chiselTemplate": "Chisel/Gouge", "chiselOutline": "Chisels/Gouge"}],
        "colourSets": [{"id": "Pastel", "name": "Pastel", "price": 200,
                        "colours": [{"name": "Rose", "color": [1, 0.7, 0.7]}]}]})",
                                                 "Shop/Test", "test.json");
    return ShopCatalogue({Wood("Pine", 0), Wood("Maple", 400), Wood("Walnut", 1200)},
                         tools.Root());
}

/// Captures warnings while alive.
struct Warnings {
    // The sink holds a pointer to this object, so the object must stay where it was built until
    // its destructor runs.
    Warnings() {
        Log::SetSink([this](LogLevel level, std::string_view message) {
            // The message is only a view, so its text is copied into the list; Info lines are
            // dropped.
            if (level != LogLevel::Info) lines.emplace_back(message);
        });
    }
    // Without this the log would go on calling a sink that points at a destroyed object.
    ~Warnings() { Log::SetSink({}); }
    std::vector<std::string> lines;
};

TEST(Shop, EveryRequestEndsAsTheRulesSayAndARefusedOneWritesNothing) {
    enum class Do { Buy, Equip };
    struct Case {
        const char* name;
        ShopLedger before;
        Do what;
        const char* id;
        Shop::Outcome outcome;
        // The price less the money held, with a debt counted as no money: 400 − 399 gives 1, and
        // the 200 set against −50 gives 200, not 250.
        int shortBy;
        ShopLedger after;  // the book afterwards
    };
    // A ledger reads money, owned ids, equipped wood. Buying Maple for 400 out of 500 leaves 100
    // and adds its id, but does not equip it.
    const Case cases[] = {
        {"affordable", {500, {}, ""}, Do::Buy, "wood/Maple", Shop::Outcome::Bought, 0,
         {100, {"wood/Maple"}, ""}},
        {"exactly the price", {400, {}, ""}, Do::Buy, "wood/Maple", Shop::Outcome::Bought, 0,
         {0, {"wood/Maple"}, ""}},
        {"one short", {399, {}, ""}, Do::Buy, "wood/Maple", Shop::Outcome::TooPoor, 1,
         {399, {}, ""}},
        {"already owned", {900, {"wood/Maple"}, ""}, Do::Buy, "wood/Maple",
         Shop::Outcome::AlreadyOwned, 0, {900, {"wood/Maple"}, ""}},
        {"the free wood is owned from the start", {900, {}, ""}, Do::Buy, "wood/Pine",
         Shop::Outcome::AlreadyOwned, 0, {900, {}, ""}},
        {"a tool", {300, {}, ""}, Do::Buy, "chisel/Gouge", Shop::Outcome::Bought, 0,
         {0, {"chisel/Gouge"}, ""}},
        {"unknown item", {900, {}, ""}, Do::Buy, "wood/Teak", Shop::Outcome::Unknown, 0,
         {900, {}, ""}},
        {"the ledger says more was spent than earned", {-50, {"wood/Maple"}, ""}, Do::Buy,
         "colours/Pastel", Shop::Outcome::TooPoor, 200, {-50, {"wood/Maple"}, ""}},
        {"equip owned", {10, {"wood/Maple"}, ""}, Do::Equip, "wood/Maple",
         Shop::Outcome::Equipped, 0, {10, {"wood/Maple"}, "wood/Maple"}},
        {"equip the free wood back", {10, {"wood/Maple"}, "wood/Maple"}, Do::Equip,
         "wood/Pine", Shop::Outcome::Equipped, 0, {10, {"wood/Maple"}, "wood/Pine"}},
        {"equip not owned", {5000, {}, ""}, Do::Equip, "wood/Walnut", Shop::Outcome::NotOwned,
         0, {5000, {}, ""}},
        {"equip a tool", {0, {"chisel/Gouge"}, ""}, Do::Equip, "chisel/Gouge",
         Shop::Outcome::NotEquippable, 0, {0, {"chisel/Gouge"}, ""}},
    };
    const ShopCatalogue catalogue = SmallCatalogue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the shop, so that warnings logged while the shop is being built are
        // captured too.
        Warnings warnings;
        MemoryBook book(c.before);
        Shop shop(catalogue, book);
        const Shop::Result result = c.what == Do::Buy ? shop.Buy(c.id) : shop.Equip(c.id);
        EXPECT_EQ(result.outcome, c.outcome) << ToString(result.outcome);
        EXPECT_EQ(result.shortBy, c.shortBy);
        EXPECT_EQ(book.ledger.money, c.after.money);
        EXPECT_EQ(book.ledger.owned, c.after.owned);
        EXPECT_EQ(book.ledger.equippedWood, c.after.equippedWood);
        const bool changed = c.outcome == Shop::Outcome::Bought ||
                             c.outcome == Shop::Outcome::Equipped;
        // Counting commits catches what the ledger comparisons cannot: a refused request that
        // writes the same ledger back.
        EXPECT_EQ(book.commits, changed ? 1 : 0);
        // The shop never shows a debt: the case with −50 keeps that figure in the book while the
        // shop reports at least 0.
        EXPECT_GE(shop.Money(), 0);
        EXPECT_EQ(result.money, shop.Money());
    }
}

TEST(Shop, UnknownStoredItemsAreKeptAndIgnoredWithAWarning) {
    const ShopCatalogue catalogue = SmallCatalogue();
    Warnings warnings;
    MemoryBook book({1500, {"wood/Teak", "wood/Maple"}, "wood/Teak"});
    Shop shop(catalogue, book);
    EXPECT_EQ(shop.EquippedWood().id, "Pine");  // an unknown equipped wood: the free one
    EXPECT_EQ(shop.StatusOf("wood/Maple"), Shop::Status::Owned);
    // Pine counts as equipped although the ledger names wood/Teak, because status follows the wood
    // really in use.
    EXPECT_EQ(shop.StatusOf("wood/Pine"), Shop::Status::Equipped);
    // The ledger names wood/Teak twice, as owned and as equipped. The count is taken after the
    // queries above, so asking again must not add warnings.
    ASSERT_EQ(warnings.lines.size(), 2u);
    EXPECT_NE(warnings.lines[0].find("wood/Teak"), std::string::npos);
    // A purchase keeps the unknown id: a later version of the game may sell it.
    ASSERT_EQ(shop.Buy("wood/Walnut").outcome, Shop::Outcome::Bought);
    EXPECT_EQ(book.ledger.owned,
              (std::vector<std::string>{"wood/Teak", "wood/Maple", "wood/Walnut"}));
    // 1500 less Walnut's 1200; the unknown item changes nothing in the sum.
    EXPECT_EQ(book.ledger.money, 300);
}

TEST(Shop, ABookThatCannotStoreLeavesTheShopAsItWas) {
    const ShopCatalogue catalogue = SmallCatalogue();
    Warnings warnings;
    MemoryBook book({500, {}, ""});
    Shop shop(catalogue, book);
    book.refuse = true;
    // The book's exception must not escape from Buy; it comes back as an outcome.
    EXPECT_EQ(shop.Buy("wood/Maple").outcome, Shop::Outcome::NotStored);
    EXPECT_EQ(shop.Money(), 500);
    EXPECT_EQ(shop.StatusOf("wood/Maple"), Shop::Status::ForSale);
    book.refuse = false;
    // The same shop tries again and pays once, 500 − 400; had the failed attempt changed its
    // state, this would end differently.
    EXPECT_EQ(shop.Buy("wood/Maple").outcome, Shop::Outcome::Bought);
    EXPECT_EQ(shop.Money(), 100);
}

TEST(ShopCatalogue, TheAuthoredShopSellsSixWoodsFromAFreePaleOneToADearDarkOne) {
    const ShopCatalogue catalogue = ShopCatalogue::Load();
    // Fatal on failure, because the checks below take the first and last woods.
    ASSERT_GE(catalogue.Woods().size(), 6u);
    EXPECT_EQ(catalogue.FirstWood().price, 0);
    EXPECT_GE(catalogue.Chisels().size(), 3u);
    EXPECT_GE(catalogue.ColourSets().size(), 2u);
    EXPECT_GE(catalogue.DecalSets().size(), 1u);
    // Prices rise with the woods; the pale free wood is lighter than the last, near-black one.
    for (std::size_t i = 1; i < catalogue.Woods().size(); ++i) {
        // Strictly rising, so two woods at one price fail, and with the first at 0 every later
        // wood costs something.
        EXPECT_GT(catalogue.Woods()[i].price, catalogue.Woods()[i - 1].price);
    }
    // The plain mean of the three channels, leaving alpha out.
    auto value = [](const Color& c) { return (c.r + c.g + c.b) / 3.0f; };
    EXPECT_GT(value(catalogue.Woods().front().earlyWood), 0.6f);
    EXPECT_LT(value(catalogue.Woods().back().earlyWood), 0.2f);
    for (const WoodSpecies& wood : catalogue.Woods()) {
        // Hardness may only slow the contact, and by no more than the set maximum.
        EXPECT_GE(wood.ContactSpeedScale(), 1.0f - WoodSpecies::kMaxContactSlowdown);
        EXPECT_LE(wood.ContactSpeedScale(), 1.0f);
    }
}

TEST(WoodSpecies, AMalformedSpeciesNamesItsFileAndMember) {
    struct Case {
        const char* name;
        const char* json;
        const char* member;
    };
    // Complete but for the price, which the cases add; the last case repeats the sheen instead, so
    // the price stays missing.
    const char* good = R"("name": "Ash", "earlyWood": [0.8, 0.7, 0.5], "lateWood": [0.5, 0.4, 0.3],
                          "ringsPerUnit": 0.2, "figure": 0.1, "sheen": 0.2,
                          "chips": [0.9, 0.8, 0.6], "hardness": 0.3)";
    const Case cases[] = {
        {"negative price", R"("price": -1)", "price"},
        {"price too high", R"("price": 1000001)", "price"},
        {"hardness above 1", R"("price": 5, "hardness": 1.5)", "hardness"},
        {"figure below 0", R"("price": 5, "figure": -0.1)", "figure"},
        {"rings too dense", R"("price": 5, "ringsPerUnit": 3)", "ringsPerUnit"},
        {"no price", R"("sheen": 0.2)", "price"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A later member of the same name wins in JSON objects, so the bad one goes last.
        const std::string text = std::string("{") + good + ", " + c.json + "}";
        const Assets::Document document = Assets::Parse(text, "Woods/Ash", "Ash.json");
        try {
            WoodSpecies::FromJson(document.Root(), "Ash");
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted";
        } catch (const Assets::Error& e) {
            // FromJson is given only "Ash", so the file name has to come from the parsed document.
            EXPECT_NE(std::string(e.what()).find("Ash.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.member), std::string::npos) << e.what();
        }
    }
}

TEST(PlayerKit, TheKitIsWhatTheStoreSaysWasBoughtAndEquipped) {
    // Never passed to the kit, yet PlayerKit::Current() sees its values, so it must exist before
    // the first call.
    MemoryPreferences preferences;
    const ShopCatalogue catalogue = ShopCatalogue::Load();
    const WoodSpecies& second = catalogue.Woods()[1];
    // With nothing stored, the kit falls back to the first wood.
    EXPECT_EQ(PlayerKit::Current().wood.id, catalogue.FirstWood().id);
    // The owned ids are stored as one string, separated by commas.
    preferences.values[StoredPurchases::kOwnedKey] =
        std::string("chisel/RoughingGouge,") + ShopCatalogue::WoodItemId(second) + ",wood/Teak";
    preferences.values[StoredPurchases::kEquippedKey] = ShopCatalogue::WoodItemId(second);
    const PlayerKit kit = PlayerKit::Current();
    EXPECT_EQ(kit.wood.id, second.id);
    ASSERT_EQ(kit.chisels.size(), 1u);
    EXPECT_EQ(kit.chisels[0].name, "Roughing Gouge");
    EXPECT_TRUE(kit.colours.empty());
    // Equipped but not owned: the free wood.
    preferences.values[StoredPurchases::kOwnedKey] = std::string("");
    // The equipped key still names the second wood, so emptying the owned list alone changes the
    // answer, and Current() must read the store afresh.
    EXPECT_EQ(PlayerKit::Current().wood.id, catalogue.FirstWood().id);
}

}  // namespace
}  // namespace turnery
