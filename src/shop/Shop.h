#pragma once
// Shop: buying and equipping against a PurchaseBook.
//
//   Shop shop(catalogue, book);
//   Shop::Result r = shop.Buy("wood/Walnut");     // Bought, or TooPoor with shortBy, …
//   shop.Equip("wood/Walnut");
//   shop.StatusOf("wood/Walnut")                  // ForSale, Owned or Equipped
//
// Rules: an item is bought once, for its price, and only with the money for it (never below
// 0); the free wood is owned from the start; only an owned wood can be equipped. Ids in the
// book that the catalogue does not know are kept as they are (a later version may know them)
// and otherwise ignored with a warning; an equipped wood that is unknown or not owned reads
// as the free wood. A refused request writes nothing.

#include <string>
#include <string_view>

#include "shop/PurchaseBook.h"
#include "shop/ShopCatalogue.h"

namespace turnery {

class Shop {
  public:
    enum class Outcome {
        Bought,
        Equipped,
        /// Not enough money; Result::shortBy says how much more is needed.
        TooPoor,
        AlreadyOwned,
        /// Equip of an item that is not owned.
        NotOwned,
        /// Equip of an item that is not a wood.
        NotEquippable,
        /// An id the catalogue does not sell.
        Unknown,
        /// The book could not store the change; nothing changed.
        NotStored,
    };
    struct Result {
        Outcome outcome = Outcome::Unknown;
        /// Dollars missing for a TooPoor purchase.
        int shortBy = 0;
        /// Money after the request.
        int money = 0;
    };
    enum class Status { ForSale, Owned, Equipped };

    /// Reads the book now; both must outlive the shop. Throws what the book's Read throws.
    Shop(const ShopCatalogue& catalogue, PurchaseBook& book);

    Result Buy(std::string_view id);
    Result Equip(std::string_view id);

    /// Money to spend: the book's, never below 0.
    int Money() const;
    bool Owns(std::string_view id) const;
    Status StatusOf(std::string_view id) const;
    /// The equipped wood (the free one unless another owned wood is equipped).
    const WoodSpecies& EquippedWood() const;
    /// The state as read or last stored.
    const ShopLedger& Ledger() const { return ledger_; }
    const ShopCatalogue& Catalogue() const { return catalogue_; }

  private:
    Result Store(ShopLedger after, Outcome outcome);

    const ShopCatalogue& catalogue_;
    PurchaseBook& book_;
    ShopLedger ledger_;
};

/// Text of an outcome, for logs and the summary.
const char* ToString(Shop::Outcome outcome);

}  // namespace turnery
