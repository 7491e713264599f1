#include "progress/PlayerData.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <utility>

#include "platform/Assets.h"
#include "platform/PersistentData.h"

namespace turnery {

namespace {

std::filesystem::path& CurrentFilePath() {
    static std::filesystem::path path;
    return path;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

int ReadMember(const nlohmann::json& object, const char* key, int fallback,
               const std::string& file) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (const std::optional<int> value = Assets::Int32Of(*it)) return *value;
    throw PlayerData::Error(file + ": \"" + key + "\" must be a 32-bit whole number, found " +
                            it->dump());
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
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) throw Error(file + ": cannot be read");
    stream.close();
    FromJsonText(std::move(text).str(), file);
}

void PlayerData::FromJsonText(std::string_view text, const std::string& file) {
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
    read.levelIndex = ReadMember(json, "levelIndex", fresh.levelIndex, file);
    read.moneyScore = ReadMember(json, "moneyScore", fresh.moneyScore, file);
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
