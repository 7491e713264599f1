/*
 * Puts each write into an in-memory map first and then tries to pass the whole map to the backing
 * store as one batch, so a refused write stays readable and goes out with a later one. Reads look
 * in that map, then in the backing store, or in the snapshot while no store is open. Set and
 * delete calls ignore a failed flush, while Apply reports it by throwing.
 */
#include "platform/storage/RetryingPreferences.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace turnery {

RetryingPreferences::RetryingPreferences(Opener open, Snapshot snapshot)
    : open_(std::move(open)), snapshot_(std::move(snapshot)) {
    try {
        backing_ = open_();
    } catch (const Error& e) {
        // Remembering the message keeps the first failed flush from logging the same failure
        // again.
        lastFailure_ = e.what();
        Log::Error(std::string(e.what()) + "; playing on with what could be read, unsaved");
        try {
            read_ = snapshot_();
        } catch (const Error& again) {
            Log::Error(std::string("nothing of the preferences could be read: ") + again.what());
        }
    }
}

// A null result with found true means the key is known to be missing; found false means the caller
// must ask the backing store, which is then open.
const RetryingPreferences::Write::Value* RetryingPreferences::Local(std::string_view key,
                                                                   bool& found) const {
    found = true;
    if (auto it = kept_.find(key); it != kept_.end()) return &it->second;
    if (!backing_) {
        if (auto it = read_.find(key); it != read_.end()) return &it->second;
        return nullptr;
    }
    found = false;
    return nullptr;
}

template <typename T>
std::optional<T> RetryingPreferences::Get(std::string_view key) const {
    bool found = false;
    if (const Write::Value* value = Local(key, found); found) {
        // A kept deletion holds monostate, so it matches no T and reads as missing. A kept int
        // read as a float does too, whatever the backing store holds.
        if (value == nullptr || !std::holds_alternative<T>(*value)) return std::nullopt;
        return std::get<T>(*value);
    }
    try {
        if constexpr (std::is_same_v<T, int>) return backing_->GetInt(key);
        if constexpr (std::is_same_v<T, float>) return backing_->GetFloat(key);
        if constexpr (std::is_same_v<T, std::string>) return backing_->GetString(key);
    } catch (const Error& e) {
        Log::Error(std::string("a preference cannot be read, taken as missing: ") + e.what());
    }
    return std::nullopt;
}

bool RetryingPreferences::HasKey(std::string_view key) const {
    bool found = false;
    if (const Write::Value* value = Local(key, found); found) {
        return value != nullptr && !std::holds_alternative<std::monostate>(*value);
    }
    try {
        return backing_->HasKey(key);
    } catch (const Error& e) {
        Log::Error(std::string("a preference cannot be read, taken as missing: ") + e.what());
        return false;
    }
}

std::optional<int> RetryingPreferences::GetInt(std::string_view key) const { return Get<int>(key); }
std::optional<float> RetryingPreferences::GetFloat(std::string_view key) const {
    return Get<float>(key);
}
std::optional<std::string> RetryingPreferences::GetString(std::string_view key) const {
    return Get<std::string>(key);
}

void RetryingPreferences::Keep(std::string key, Write::Value value) {
    // One entry per key, so the last write wins: 1 then 2 kept under a key sends only 2.
    kept_.insert_or_assign(std::move(key), std::move(value));
}

bool RetryingPreferences::Flush() {
    try {
        if (!backing_) backing_ = open_();
        if (!kept_.empty()) {
            std::vector<Write> batch;
            batch.reserve(kept_.size());
            for (const auto& [key, value] : kept_) batch.push_back({key, value});
            backing_->Apply(batch);
            // Reached only when Apply did not throw; after a failure every entry stays for the
            // next attempt.
            kept_.clear();
        }
        if (!lastFailure_.empty()) {
            Log::Info("the preferences are saved again");
            lastFailure_.clear();
        }
        // With the store open, Local no longer consults the snapshot, so it can be dropped.
        read_.clear();
        return true;
    } catch (const Error& e) {
        if (lastFailure_ != e.what()) {
            Log::Error(std::string(e.what()) + "; kept in memory, tried again at the next write");
            lastFailure_ = e.what();
        }
        return false;
    }
}

void RetryingPreferences::SetInt(std::string_view key, int value) {
    Keep(std::string(key), value);
    Flush();
}

void RetryingPreferences::SetFloat(std::string_view key, float value) {
    // Refused at once, as every store does: no later flush could write it.
    if (std::isnan(value)) throw Error("\"" + std::string(key) + "\": not a number cannot be stored");
    Keep(std::string(key), value);
    Flush();
}

void RetryingPreferences::SetString(std::string_view key, std::string_view value) {
    Keep(std::string(key), std::string(value));
    Flush();
}

void RetryingPreferences::DeleteKey(std::string_view key) {
    // Kept as an entry rather than erased, so it hides the stored value and still reaches the disk
    // later.
    Keep(std::string(key), std::monostate{});
    Flush();
}

void RetryingPreferences::Apply(const std::vector<Write>& writes) {
    // The whole batch is checked before anything is kept: with a=1 and b=NaN, a is not kept
    // either.
    for (const Write& write : writes) {
        if (const float* f = std::get_if<float>(&write.value); f && std::isnan(*f)) {
            throw Error("\"" + write.key + "\": not a number cannot be stored");
        }
    }
    for (const Write& write : writes) Keep(write.key, write.value);
    // A failed Flush leaves its current message in lastFailure_, even when it was not logged
    // again.
    if (!Flush()) throw Error(lastFailure_);
}

}  // namespace turnery
