#include "shop/StoredPurchases.h"

#include <exception>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/storage/PreferencesStore.h"
#include "progress/LevelManager.h"

namespace turnery {

std::vector<std::string> StoredPurchases::SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) ids.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return ids;
}

std::string StoredPurchases::JoinIds(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) {
        if (!text.empty()) text += ',';
        text += id;
    }
    return text;
}

std::string StoredPurchases::StoredEquippedWood() {
    try {
        return PreferencesStore::Shared().GetString(kEquippedKey).value_or("");
    } catch (const std::exception& e) {
        Log::Error(std::string("shop: the equipped wood cannot be read: ") + e.what());
        return "";
    }
}

ShopLedger StoredPurchases::Read() {
    const PlayerData* record = levels_.PlayerData();
    if (record == nullptr) throw std::runtime_error("shop: no player record is loaded");
    ShopLedger ledger;
    ledger.money = record->moneyScore;
    Preferences& store = PreferencesStore::Shared();
    ledger.owned = SplitIds(store.GetString(kOwnedKey).value_or(""));
    ledger.equippedWood = store.GetString(kEquippedKey).value_or("");
    return ledger;
}

void StoredPurchases::Commit(const ShopLedger& after) {
    PlayerData* record = levels_.PlayerData();
    if (record == nullptr) throw std::runtime_error("shop: no player record is loaded");
    Preferences& store = PreferencesStore::Shared();
    const std::string ownedBefore = store.GetString(kOwnedKey).value_or("");
    const std::string owned = JoinIds(after.owned);
    if (ownedBefore != owned) store.SetString(kOwnedKey, owned);
    if (store.GetString(kEquippedKey).value_or("") != after.equippedWood) {
        store.SetString(kEquippedKey, after.equippedWood);
    }
    if (record->moneyScore != after.money) {
        const int before = record->moneyScore;
        record->moneyScore = after.money;
        if (!levels_.SavePlayerData()) {
            // The money stayed: take the item back, so nothing is had for free.
            record->moneyScore = before;
            store.SetString(kOwnedKey, ownedBefore);
            throw std::runtime_error("shop: the player record could not be saved");
        }
    }
}

}  // namespace turnery
