#pragma once
// StoredPurchases: the PurchaseBook of the game: the money in the player record of a
// LevelManager, the purchases and the equipped wood in the preferences store
// (PreferencesStore::Shared()) under kOwnedKey (item ids joined by commas, in order of
// purchase) and kEquippedKey (an item id).
//
//   StoredPurchases book(levelManager);   // the manager has loaded its record
//   Shop shop(catalogue, book);
//
// A commit writes what changed: the ownership list first, then the record's money, so that a
// failure between the two can never take the money for nothing.

#include <string>
#include <vector>

#include "shop/PurchaseBook.h"

namespace turnery {

class LevelManager;

class StoredPurchases : public PurchaseBook {
  public:
    static constexpr const char* kOwnedKey = "ShopOwned";
    static constexpr const char* kEquippedKey = "ShopWood";

    /// Keeps `levels`, which must outlive the book and hold a loaded record.
    explicit StoredPurchases(LevelManager& levels) : levels_(levels) {}

    ShopLedger Read() override;
    void Commit(const ShopLedger& after) override;

    /// The ids of a stored list ("a,b" → {"a", "b"}; empty names dropped).
    static std::vector<std::string> SplitIds(const std::string& text);
    /// The stored form of a list of ids.
    static std::string JoinIds(const std::vector<std::string>& ids);
    /// The equipped wood's id as stored, without a record: empty when none is stored or the
    /// store cannot be read.
    static std::string StoredEquippedWood();

  private:
    LevelManager& levels_;
};

}  // namespace turnery
