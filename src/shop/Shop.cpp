/*
 * Applies the shop's rules to a copy of the stored ledger, held in memory. Queries answer from
 * that copy and the catalogue. Buy and Equip first check the request, then change a second copy
 * and pass it to Store, which commits it to the book before it replaces the one in memory. The
 * book is read once, in the constructor, so changes made to it elsewhere later are not noticed.
 */
#include "shop/Shop.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"

namespace turnery {

// The checks below only warn and leave the ledger as read, so odd entries are written back
// unchanged with the next commit.
Shop::Shop(const ShopCatalogue& catalogue, PurchaseBook& book)
    : catalogue_(catalogue), book_(book), ledger_(book.Read()) {
    for (const std::string& id : ledger_.owned) {
        if (catalogue_.Find(id) == nullptr) {
            Log::Warning("shop: the store lists \"" + id + "\", which the shop does not sell; "
                         "it is kept and ignored");
        }
    }
    if (ledger_.money < 0) {
        Log::Warning("shop: the store says more was spent than earned (money " +
                     std::to_string(ledger_.money) + "); nothing can be bought");
    }
    if (!ledger_.equippedWood.empty() && (catalogue_.FindWood(ledger_.equippedWood) == nullptr ||
                                          !Owns(ledger_.equippedWood))) {
        Log::Warning("shop: the equipped wood \"" + ledger_.equippedWood +
                     "\" is unknown or not owned; the " + catalogue_.FirstWood().name +
                     " is used");
    }
}

// The ledger keeps the raw value: at -50 this returns 0, while Buy still compares prices with -50.
int Shop::Money() const { return std::max(ledger_.money, 0); }

bool Shop::Owns(std::string_view id) const {
    if (id == ShopCatalogue::WoodItemId(catalogue_.FirstWood())) return true;
    return std::find(ledger_.owned.begin(), ledger_.owned.end(), id) != ledger_.owned.end();
}

// The reference points into the catalogue, not the ledger, so it stays valid when a later Equip
// replaces the ledger.
const WoodSpecies& Shop::EquippedWood() const {
    const WoodSpecies* wood = catalogue_.FindWood(ledger_.equippedWood);
    if (wood == nullptr || ledger_.equippedWood.empty() || !Owns(ledger_.equippedWood)) {
        return catalogue_.FirstWood();
    }
    return *wood;
}

// An id the catalogue lacks gets an answer too: Owned if the ledger lists it, otherwise ForSale.
// With no wood equipped, the free wood reads as Equipped.
Shop::Status Shop::StatusOf(std::string_view id) const {
    if (!Owns(id)) return Status::ForSale;
    const ShopItem* item = catalogue_.Find(id);
    if (item != nullptr && item->section == ShopSection::Woods &&
        ShopCatalogue::WoodItemId(EquippedWood()) == id) {
        return Status::Equipped;
    }
    return Status::Owned;
}

Shop::Result Shop::Store(ShopLedger after, Outcome outcome) {
    try {
        book_.Commit(after);
    } catch (const std::exception& e) {
        Log::Error(std::string("shop: the change could not be stored: ") + e.what());
        return {Outcome::NotStored, 0, Money()};
    }
    // Reached only when Commit did not throw, so a failed store leaves memory and book at the old
    // state.
    ledger_ = std::move(after);
    return {outcome, 0, Money()};
}

Shop::Result Shop::Buy(std::string_view id) {
    const ShopItem* item = catalogue_.Find(id);
    if (item == nullptr) return {Outcome::Unknown, 0, Money()};
    if (Owns(id)) return {Outcome::AlreadyOwned, 0, Money()};
    // Uses the raw money, so a negative balance refuses even an item priced 0. With 200 and a
    // price of 300, shortBy is 100; with exactly 300 the purchase goes through and leaves 0.
    if (ledger_.money < item->price) {
        return {Outcome::TooPoor, item->price - Money(), Money()};
    }
    ShopLedger after = ledger_;
    after.money -= item->price;
    after.owned.push_back(item->id);
    return Store(std::move(after), Outcome::Bought);
}

// Find needs the full id, so "Walnut" without its prefix is Unknown here. The section is tested
// before ownership: a chisel is NotEquippable whether owned or not.
Shop::Result Shop::Equip(std::string_view id) {
    const ShopItem* item = catalogue_.Find(id);
    if (item == nullptr) return {Outcome::Unknown, 0, Money()};
    if (item->section != ShopSection::Woods) return {Outcome::NotEquippable, 0, Money()};
    if (!Owns(id)) return {Outcome::NotOwned, 0, Money()};
    ShopLedger after = ledger_;
    after.equippedWood = item->id;
    return Store(std::move(after), Outcome::Equipped);
}

const char* ToString(Shop::Outcome outcome) {
    switch (outcome) {
        case Shop::Outcome::Bought: return "bought";
        case Shop::Outcome::Equipped: return "equipped";
        case Shop::Outcome::TooPoor: return "too poor";
        case Shop::Outcome::AlreadyOwned: return "already owned";
        case Shop::Outcome::NotOwned: return "not owned";
        case Shop::Outcome::NotEquippable: return "not equippable";
        case Shop::Outcome::Unknown: return "unknown item";
        case Shop::Outcome::NotStored: return "not stored";
    }
    // There is no default case, so compilers can warn about an outcome missing above; this line
    // serves values outside the enum.
    return "";
}

}  // namespace turnery
