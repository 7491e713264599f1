/*
 * Holds the preferences as one JSON object in memory and rewrites the whole file for a change. The
 * constructor checks the shape of the loaded entries, and the getters rely on that check when they
 * convert values without testing them again. The single-key setters wrap their value in a batch
 * for Apply, which edits a copy and passes it to Commit. Commit writes the file first and replaces
 * the copy in memory afterwards, so an exception on the way leaves the old values in place.
 */
#include "platform/storage/WebPreferences.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/storage/PersistentData.h"

namespace turnery {

namespace {

// These tags are part of the file format: with one changed, files already written fail IsEntry and
// the constructor throws.
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

// A stored entry: an object of exactly one member naming its type, with a value of that type.
bool IsEntry(const nlohmann::json& entry) {
    if (!entry.is_object() || entry.size() != 1) return false;
    const std::string& type = entry.begin().key();
    const nlohmann::json& value = entry.begin().value();
    if (type == kInt) {
        // GetInt narrows to int without a check of its own, so a value such as 2147483648 has to
        // be refused here.
        return value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
               value.get<std::int64_t>() <= INT32_MAX;
    }
    // Whole numbers pass too, so {"float": 1} is a float entry and reads as 1.0f.
    if (type == kFloat) return value.is_number();
    if (type == kString) return value.is_string();
    return false;
}

}  // namespace

WebPreferences::WebPreferences(std::filesystem::path file) : file_(std::move(file)) {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        // Only a path where nothing exists counts as an empty store. Starting empty over an
        // unreadable file would let the next write replace its contents.
        if (std::filesystem::exists(file_)) {
            throw Error("Cannot read the preferences file " + file_.string());
        }
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error gives a discarded value, and so does an empty
    // file. Both end in the Error below.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        throw Error("The preferences file " + file_.string() + " is not a JSON object");
    }
    // One malformed entry refuses the whole file; values_ is assigned only after the loop has
    // passed them all.
    for (const auto& [key, entry] : parsed.items()) {
        if (!IsEntry(entry)) {
            throw Error("The preferences file " + file_.string() + " has a malformed entry \"" +
                        key + "\"");
        }
    }
    values_ = std::move(parsed);
}

// The pointer leads into values_ and is good only until Commit replaces that object. A key stored
// under another type gives null, just as a missing key does.
const nlohmann::json* WebPreferences::Find(std::string_view key, const char* type) const {
    const auto entry = values_.find(std::string(key));
    if (entry == values_.end()) return nullptr;
    const auto value = entry->find(type);
    return value == entry->end() ? nullptr : &*value;
}

bool WebPreferences::HasKey(std::string_view key) const {
    return values_.contains(std::string(key));
}

std::optional<int> WebPreferences::GetInt(std::string_view key) const {
    const nlohmann::json* value = Find(key, kInt);
    if (!value) return std::nullopt;
    return static_cast<int>(value->get<std::int64_t>());
}

std::optional<float> WebPreferences::GetFloat(std::string_view key) const {
    const nlohmann::json* value = Find(key, kFloat);
    if (!value) return std::nullopt;
    return value->get<float>();
}

std::optional<std::string> WebPreferences::GetString(std::string_view key) const {
    const nlohmann::json* value = Find(key, kString);
    if (!value) return std::nullopt;
    return value->get<std::string>();
}

// dump() belongs inside the try because it throws on a string that is not valid UTF-8; that
// failure then also becomes an Error.
void WebPreferences::Commit(nlohmann::json next) {
    try {
        PersistentData::WriteFileAtomically(file_, next.dump());
    } catch (const std::exception& e) {
        throw Error(std::string("Cannot save the preferences: ") + e.what());
    }
    values_ = std::move(next);
}

// A single write is a batch of one: the same checks, one replacement of the file.
void WebPreferences::SetInt(std::string_view key, int value) { Apply({{std::string(key), value}}); }

void WebPreferences::SetFloat(std::string_view key, float value) {
    Apply({{std::string(key), value}});
}

void WebPreferences::SetString(std::string_view key, std::string_view value) {
    Apply({{std::string(key), std::string(value)}});
}

void WebPreferences::DeleteKey(std::string_view key) {
    // Deleting an absent key returns without rewriting the file.
    if (HasKey(key)) Apply({{std::string(key), std::monostate{}}});
}

void WebPreferences::Apply(const std::vector<Write>& writes) {
    // The batch edits a copy, so a write refused halfway drops the earlier ones with it. Later
    // writes to the same key win.
    nlohmann::json next = values_;
    for (const Write& write : writes) {
        std::visit(
            [&](const auto& value) {
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, std::monostate>) {
                    next.erase(write.key);
                } else if constexpr (std::is_same_v<Value, int>) {
                    // The assignment replaces the whole entry, so a key that held {"float": 0.5}
                    // becomes {"int": 2} and keeps its single member.
                    next[write.key] = {{kInt, value}};
                } else if constexpr (std::is_same_v<Value, float>) {
                    // JSON has no NaN or infinity: the library would write null, which IsEntry
                    // refuses at the next opening.
                    if (!std::isfinite(value)) {
                        throw Error("Preference \"" + write.key +
                                    "\" cannot hold a non-finite float");
                    }
                    next[write.key] = {{kFloat, value}};
                } else {
                    next[write.key] = {{kString, value}};
                }
            },
            write.value);
    }
    Commit(std::move(next));
}

}  // namespace turnery
