#pragma once
// MemoryPreferences: a preferences store held in memory, installed as the menu's store for the
// life of the object, so each test starts from a fresh device.

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "levelmenu/MenuStore.h"
#include "platform/Preferences.h"

namespace turnery {

class MemoryPreferences : public Preferences {
  public:
    using Value = std::variant<int, float, std::string>;

    MemoryPreferences() { MenuStore::Install(this); }
    ~MemoryPreferences() override { MenuStore::Install(nullptr); }
    MemoryPreferences(const MemoryPreferences&) = delete;
    MemoryPreferences& operator=(const MemoryPreferences&) = delete;

    bool HasKey(std::string_view key) const override { return values.contains(std::string(key)); }
    std::optional<int> GetInt(std::string_view key) const override { return Get<int>(key); }
    std::optional<float> GetFloat(std::string_view key) const override { return Get<float>(key); }
    std::optional<std::string> GetString(std::string_view key) const override {
        return Get<std::string>(key);
    }
    void SetInt(std::string_view key, int value) override { values[std::string(key)] = value; }
    void SetFloat(std::string_view key, float value) override { values[std::string(key)] = value; }
    void SetString(std::string_view key, std::string_view value) override {
        values[std::string(key)] = std::string(value);
    }
    void DeleteKey(std::string_view key) override { values.erase(std::string(key)); }

    /// Every key and value, sorted by key.
    std::map<std::string, Value> values;

  private:
    template <typename T>
    std::optional<T> Get(std::string_view key) const {
        auto it = values.find(std::string(key));
        if (it == values.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
        return std::get<T>(it->second);
    }
};

}  // namespace turnery
