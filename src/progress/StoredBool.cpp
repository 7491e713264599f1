/*
 * Keeps booleans as integers in the shared preferences store, with StoreKey building the suffixed
 * key that writing, reading and the existence test all go through.
 */
#include "progress/StoredBool.h"

#include "platform/core/Log.h"
#include "platform/storage/PreferencesStore.h"

namespace turnery {

std::string StoredBool::StoreKey(std::string_view key) { return std::string(key) + kSuffix; }

void StoredBool::SetBool(std::string_view key, bool value) {
    PreferencesStore::Shared().SetInt(StoreKey(key), value ? 1 : 0);
}

bool StoredBool::GetBool(std::string_view key) {
    const std::optional<int> stored = PreferencesStore::Shared().GetInt(StoreKey(key));
    if (!stored) {
        Log::Error("Value for " + std::string(key) + " Doesn't Exist");
        return false;
    }
    // Any stored integer other than 1, such as 2, reads as false.
    return *stored == 1;
}

bool StoredBool::HasBoolKey(std::string_view key) {
    return PreferencesStore::Shared().HasKey(StoreKey(key));
}

}  // namespace turnery
