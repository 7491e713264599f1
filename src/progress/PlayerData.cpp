#include "progress/PlayerData.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/core/Assets.h"
#include "platform/storage/PersistentData.h"

namespace turnery {

namespace {

std::filesystem::path& CurrentFilePath() {
    static std::filesystem::path path;
    return path;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// The member `key` as a whole number from `least` to INT_MAX, or `fallback` when it is absent.
int ReadMember(const nlohmann::json& object, const char* key, int fallback, int least,
               const std::string& file) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    const std::optional<int> value = Assets::Int32Of(*it);
    if (value && *value >= least) return *value;
    throw PlayerData::Error(
        file + ": \"" + key + "\" must be a whole number from " + std::to_string(least) + " to " +
        std::to_string(std::numeric_limits<int>::max()) + ", found " + it->dump());
}

std::string TooLarge(const std::string& file, std::uintmax_t bytes) {
    return file + ": " + std::to_string(bytes) + " bytes, more than the " +
           std::to_string(PlayerData::kMaxFileBytes) + " a player record may hold";
}

}  // namespace

const std::filesystem::path& PlayerData::FilePath() { return CurrentFilePath(); }

void PlayerData::SetFilePath(std::filesystem::path path) { CurrentFilePath() = std::move(path); }

void PlayerData::Load() {
    const std::filesystem::path& path = FilePath();
    const std::string file = path.string();
    if (path.empty()) throw Error("the player record has no file path");
    // Opened for reading and appending: a missing file is created empty on the way and an
    // existing one is neither truncated nor changed.
    std::fstream stream(path, std::ios::in | std::ios::app | std::ios::binary);
    if (!stream) throw Error(file + ": cannot be opened");
    // The size decides before any byte is read. Only a regular file has one; a pipe or a
    // device could also deliver without end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw Error(file + ": not a regular file");
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) throw Error(file + ": cannot be read: " + error.message());
    if (size > kMaxFileBytes) throw Error(TooLarge(file, size));
    // At most one byte past the limit, so that a file grown since its size was taken is
    // refused too without being read whole.
    std::string text(kMaxFileBytes + 1, '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (stream.bad()) throw Error(file + ": cannot be read");
    text.resize(static_cast<std::size_t>(stream.gcount()));
    if (text.size() > kMaxFileBytes) {
        throw Error(file + ": grew past the " + std::to_string(kMaxFileBytes) +
                    " bytes a player record may hold while it was read");
    }
    stream.close();
    FromJsonText(text, file);
}

void PlayerData::FromJsonText(std::string_view text, const std::string& file) {
    if (text.size() > kMaxFileBytes) throw Error(TooLarge(file, text.size()));
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    if (text.empty()) return;
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw Error(file + ": not valid JSON: " + e.what());
    }
    if (!json.is_object())
        throw Error(file + ": expected a JSON object, found " + json.type_name());
    // Read into a new record first, so that an error leaves this one unchanged.
    const PlayerData fresh;
    PlayerData read;
    // Levels count from 1 and money never goes below 0 (rewards are added with saturation, so
    // INT_MAX is a value play can reach). A level beyond the last one is left to the level
    // manager, which knows how many there are.
    read.levelIndex = ReadMember(json, "levelIndex", fresh.levelIndex, 1, file);
    read.moneyScore = ReadMember(json, "moneyScore", fresh.moneyScore, 0, file);
    *this = read;
}

std::string PlayerData::ToJsonText() const {
    nlohmann::ordered_json json;
    json["levelIndex"] = levelIndex;
    json["moneyScore"] = moneyScore;
    return json.dump() + "\n";
}

void PlayerData::Save() const {
    const std::filesystem::path& path = FilePath();
    if (path.empty()) throw Error("the player record has no file path");
    try {
        PersistentData::WriteFileAtomically(path, ToJsonText());
    } catch (const std::runtime_error& e) {
        throw Error(e.what());
    }
}

}  // namespace turnery
