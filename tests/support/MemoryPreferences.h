#pragma once
// MemoryStore and MemoryPreferences: preferences held in memory, for tests that stand for a
// device without touching a file.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/storage/Preferences.h"
#include "platform/storage/PreferencesStore.h"

namespace turnery {

/// A preferences store held in memory; `values` holds every key, `writes` counts the writes.
/// While `failWrites` is set every write throws Error, changing nothing, as on a full or
/// read-only disk.
class MemoryStore : public Preferences {
  public:
    using Value = std::variant<int, float, std::string>;

    bool HasKey(std::string_view key) const override { return values.contains(std::string(key)); }
    std::optional<int> GetInt(std::string_view key) const override { return Get<int>(key); }
    std::optional<float> GetFloat(std::string_view key) const override { return Get<float>(key); }
    std::optional<std::string> GetString(std::string_view key) const override {
        return Get<std::string>(key);
    }
    void SetInt(std::string_view key, int value) override { Put(key, value); }
    void SetFloat(std::string_view key, float value) override { Put(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        Put(key, std::string(value));
    }
    void DeleteKey(std::string_view key) override {
        RefuseWhenFailing();
        values.erase(std::string(key));
    }
    void Apply(const std::vector<Write>& batch) override {
        RefuseWhenFailing();
        for (const Write& write : batch) Set(write);
    }

    std::map<std::string, Value> values;
    int writes = 0;
    bool failWrites = false;

  private:
    template <typename T>
    std::optional<T> Get(std::string_view key) const {
        auto it = values.find(std::string(key));
        if (it == values.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
        return std::get<T>(it->second);
    }
    void RefuseWhenFailing() const {
        if (failWrites) throw Error("store: No space left on device");
    }
    void Put(std::string_view key, Value value) {
        RefuseWhenFailing();
        ++writes;
        values[std::string(key)] = std::move(value);
    }
};

/// A MemoryStore installed as the game's shared store for the life of this object, so each
/// test starts from a fresh device. The values stay readable (and writable) through `values`
/// and the store's own calls.
class MemoryPreferences {
  public:
    using Value = MemoryStore::Value;

    MemoryPreferences() = default;
    ~MemoryPreferences() { PreferencesStore::Install(nullptr); }
    MemoryPreferences(const MemoryPreferences&) = delete;
    MemoryPreferences& operator=(const MemoryPreferences&) = delete;

    bool HasKey(std::string_view key) const { return store_->HasKey(key); }
    std::optional<int> GetInt(std::string_view key) const { return store_->GetInt(key); }
    std::optional<float> GetFloat(std::string_view key) const { return store_->GetFloat(key); }
    void SetInt(std::string_view key, int value) { store_->SetInt(key, value); }
    void SetFloat(std::string_view key, float value) { store_->SetFloat(key, value); }

  private:
    /// A new store, installed; owned by the shared accessor.
    static MemoryStore* InstallNew() {
        auto store = std::make_unique<MemoryStore>();
        MemoryStore* installed = store.get();
        PreferencesStore::Install(std::move(store));
        return installed;
    }

    MemoryStore* store_ = InstallNew();

  public:
    /// Every key and value of the installed store, sorted by key.
    std::map<std::string, Value>& values = store_->values;
};

}  // namespace turnery
