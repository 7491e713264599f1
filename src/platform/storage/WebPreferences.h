#pragma once
// WebPreferences: the preferences store as one JSON file in the data folder, for the browser.
//
// The browser build keeps the data folder on IndexedDB (see the page's storage script), so a
// file there outlives reloading the page and closing the browser, as the player record does.
// The whole store lives in memory and every write replaces the file atomically
// (PersistentData::WriteFileAtomically); a write that fails leaves memory and the file as
// they were and throws Preferences::Error naming the file. The file holds one object member
// per key: {"Music": {"int": 1}, "volume": {"float": 0.5}, "name": {"string": "oak"}}.
// It builds on every platform, so the desktop tests cover it.

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/storage/Preferences.h"

namespace turnery {

class WebPreferences : public Preferences {
  public:
    /// Name of the store's file in the data folder.
    static constexpr const char* kFileName = "preferences.json";

    /// Opens the store kept in `file` (a missing file is an empty store). Throws Error naming
    /// the file when it cannot be read or is not a store.
    explicit WebPreferences(std::filesystem::path file);

    bool HasKey(std::string_view key) const override;
    std::optional<int> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;

    /// The file the store lives in.
    const std::filesystem::path& File() const { return file_; }

  private:
    /// The value of `type` under the key, or null.
    const nlohmann::json* Find(std::string_view key, const char* type) const;
    /// Writes `next` to the file and makes it the store; throws Error when it fails.
    void Commit(nlohmann::json next);

    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace turnery
