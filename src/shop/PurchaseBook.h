#pragma once
// PurchaseBook: where the shop's state is kept between runs.
//
// The money is the player record's; what was bought and which wood is equipped live in the
// preferences store. The shop reads the three together and writes a purchase as one step:
// the money after it and the item's ownership.
//
//   ShopLedger ledger = book.Read();
//   book.Commit({.money = 300, .owned = {"wood/Walnut"}});

#include <string>
#include <vector>

namespace turnery {

/// The shop's view of what the player has.
struct ShopLedger {
    /// The record's money. A store may report less than 0 when it is inconsistent; the shop
    /// then sells nothing.
    int money = 0;
    /// Item ids bought, in order of purchase (the free wood is not listed).
    std::vector<std::string> owned;
    /// Id of the equipped wood ("wood/Walnut"); empty for the free wood.
    std::string equippedWood;
};

class PurchaseBook {
  public:
    virtual ~PurchaseBook() = default;
    /// The state as stored now. Throws std::runtime_error when it cannot be read.
    virtual ShopLedger Read() = 0;
    /// Stores `after` as the new state, money and ownership together. Throws
    /// std::runtime_error when it could not be stored; the stored state is then the old one.
    virtual void Commit(const ShopLedger& after) = 0;
};

}  // namespace turnery
