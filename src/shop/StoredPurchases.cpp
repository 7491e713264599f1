/*
 * Joins two places into one ledger: money from the player record, owned ids and equipped wood from
 * the preferences store. Read builds a new ledger on each call, and Commit passes the changed
 * parts to ProgressCommit before it touches record_.
 */
#include "shop/StoredPurchases.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/storage/PreferencesStore.h"
#include "progress/PlayerData.h"
#include "progress/ProgressCommit.h"

namespace turnery {

std::vector<std::string> StoredPurchases::SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further comma the end is the text's size, so the last id is taken whole and
        // start then passes the size, which ends the loop.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) ids.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return ids;
}

std::string StoredPurchases::JoinIds(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) {
        // An id must not contain a comma, since SplitIds would read it back as two.
        if (!text.empty()) text += ',';
        text += id;
    }
    return text;
}

ShopLedger StoredPurchases::Read() {
    ShopLedger ledger;
    ledger.money = record_.moneyScore;
    Preferences& store = PreferencesStore::Shared();
    ledger.owned = SplitIds(store.GetString(kOwnedKey).value_or(""));
    ledger.equippedWood = store.GetString(kEquippedKey).value_or("");
    return ledger;
}

void StoredPurchases::Commit(const ShopLedger& after) {
    Preferences& store = PreferencesStore::Shared();
    std::vector<Preferences::Write> writes;
    const std::string owned = JoinIds(after.owned);
    // A missing key counts as empty, so an unchanged or still empty value causes no write.
    if (store.GetString(kOwnedKey).value_or("") != owned) writes.push_back({kOwnedKey, owned});
    if (store.GetString(kEquippedKey).value_or("") != after.equippedWood) {
        writes.push_back({kEquippedKey, after.equippedWood});
    }
    // Working on a copy leaves record_ with its old money if Apply throws and the error is passed
    // on.
    PlayerData next = record_;
    next.moneyScore = after.money;
    try {
        ProgressCommit::Apply(next, writes);
    } catch (const ProgressCommit::Error& e) {
        // Once the store half is saved the purchase stands, so this stage alone goes on to update
        // record_.
        if (e.GetStage() != ProgressCommit::Error::Stage::kStoreSaved) throw;
        Log::Warning(std::string("shop: the purchase is in the store and completes with the "
                                 "next save: ") +
                     e.what());
    }
    record_ = next;
}

}  // namespace turnery
