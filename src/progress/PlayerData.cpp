#include "progress/PlayerData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/storage/PersistentData.h"

namespace turnery {

namespace {

std::filesystem::path& CurrentFilePath() {
    static std::filesystem::path path;
    return path;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// Closes a file descriptor when the scope ends.
struct ClosedAtEnd {
    int fd;
    ~ClosedAtEnd() { ::close(fd); }
};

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
    // Opened for reading only, so a record the player may read but not write still loads;
    // without waiting, so a pipe in its place is refused rather than waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return;
        throw Unreadable(file + ": cannot be opened for reading: " + std::strerror(errno));
    }
    const ClosedAtEnd closer{fd};
    // The size decides before any byte is read. Only a regular file has one; a pipe or a
    // device could also deliver without end.
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        throw Unreadable(file + ": cannot be read: " + std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) throw Error(file + ": not a regular file");
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > kMaxFileBytes) throw Error(TooLarge(file, size));
    // At most one byte past the limit, so that a file grown since its size was taken is
    // refused too without being read whole.
    std::string text(kMaxFileBytes + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Unreadable(file + ": cannot be read: " + std::strerror(errno));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    if (text.size() > kMaxFileBytes) {
        throw Error(file + ": grew past the " + std::to_string(kMaxFileBytes) +
                    " bytes a player record may hold while it was read");
    }
    FromJsonText(text, file);
}

void PlayerData::FromJsonText(std::string_view text, const std::string& file) {
    if (text.size() > kMaxFileBytes) throw Error(TooLarge(file, text.size()));
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    if (text.empty()) return;
    // The parser would stop at a NUL and take what came before it for the whole record.
    if (text.find('\0') != std::string_view::npos) throw Error(file + ": holds a NUL byte");
    nlohmann::json json;
    std::string duplicate;
    try {
        // A member given twice is refused rather than silently taking the last one.
        std::vector<std::string> seen;
        json = nlohmann::json::parse(
            text, [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
                if (event == nlohmann::json::parse_event_t::key && depth == 1) {
                    const std::string key = parsed.get<std::string>();
                    if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
                        if (duplicate.empty()) duplicate = key;
                    } else {
                        seen.push_back(key);
                    }
                }
                return true;
            });
    } catch (const nlohmann::json::exception& e) {
        throw Error(file + ": not valid JSON: " + e.what());
    }
    if (!duplicate.empty()) throw Error(file + ": \"" + duplicate + "\" is given more than once");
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
