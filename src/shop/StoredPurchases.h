#pragma once
// StoredPurchases: the PurchaseBook of the game: the money in the player record, the
// purchases and the equipped wood in the preferences store (PreferencesStore::Shared()) under
// kOwnedKey (item ids joined by commas, in order of purchase) and kEquippedKey (an item id).
//
//   StoredPurchases book(*levelManager.PlayerData());   // a loaded record
//   Shop shop(catalogue, book);
//
// A commit is one ProgressCommit: the record with its new money and the store's changed keys
// go to the disk together, so that a kill at any moment leaves the old state or the new one,
// never the money gone without the item or the item without the money (at the latest once
// ProgressCommit::Recover has run at the next start, as the level manager's load does).

#include <string>
#include <vector>

#include "shop/PurchaseBook.h"

namespace turnery {

class PlayerData;

class StoredPurchases : public PurchaseBook {
  public:
    static constexpr const char* kOwnedKey = "ShopOwned";
    static constexpr const char* kEquippedKey = "ShopWood";

    /// Keeps `record`, the loaded player record (its file is PlayerData::FilePath()), which
    /// must outlive the book; a commit updates it.
    explicit StoredPurchases(PlayerData& record) : record_(record) {}

    ShopLedger Read() override;
    /// Throws std::runtime_error when nothing was saved. A commit whose store half is saved
    /// and whose record half is not yet counts as made: it completes at the next commit or
    /// recovery.
    void Commit(const ShopLedger& after) override;

    /// The ids of a stored list ("a,b" → {"a", "b"}; empty names dropped).
    static std::vector<std::string> SplitIds(const std::string& text);
    /// The stored form of a list of ids.
    static std::string JoinIds(const std::vector<std::string>& ids);

  private:
    PlayerData& record_;
};

}  // namespace turnery
