#pragma once
// Preferences: a key-value store of integers, floats and strings that outlives the program
// (menu progress, switches). Keys are case-sensitive names; a key holds one value of one type,
// and writing it with another type replaces it. The desktop keeps it in SQLite; other
// platforms may keep it in their own storage behind the same interface. A missing key reads
// as none; a store that cannot be read at all throws Error rather than answer none, so that
// code creating missing fields never overwrites data it failed to read.
//
//   Preferences& store = ...;
//   store.SetInt("Lvl3_stars", 2);
//   int stars = store.GetInt("Lvl3_stars").value_or(0);
//   store.Apply({{"Lvl3_stars", 3}, {"Lvl3_isWon_bool", 1}});   // both or neither

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace turnery {

class Preferences {
  public:
    /// A write that could not be made durable, or a store that cannot be used.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    /// One change of a batch: the key and its new value; no value (std::monostate) removes it.
    struct Write {
        using Value = std::variant<std::monostate, int, float, std::string>;
        std::string key;
        Value value;
    };

    virtual ~Preferences() = default;

    /// Whether the key holds a value of any type.
    virtual bool HasKey(std::string_view key) const = 0;
    /// The integer under the key; none when missing or of another type.
    virtual std::optional<int> GetInt(std::string_view key) const = 0;
    /// The float under the key; none when missing or of another type.
    virtual std::optional<float> GetFloat(std::string_view key) const = 0;
    /// The string under the key; none when missing or of another type.
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    /// Writes the value; it is durable when the call returns. Throws Error when it is not.
    virtual void SetInt(std::string_view key, int value) = 0;
    /// Writes the value; it is durable when the call returns. Throws Error when it is not.
    virtual void SetFloat(std::string_view key, float value) = 0;
    /// Writes the value; it is durable when the call returns. Throws Error when it is not.
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    /// Removes the key if present; durable when the call returns. Throws Error when it is not.
    virtual void DeleteKey(std::string_view key) = 0;
    /// Makes every write of the batch, in order, as one change: after a crash at any moment
    /// the store holds all of them or none. Durable when the call returns; throws Error
    /// (having changed nothing) when it cannot be.
    virtual void Apply(const std::vector<Write>& writes) = 0;

    /// Makes one write on its own with SetInt, SetFloat, SetString or DeleteKey, as its value
    /// says: for a store whose batch is those calls inside a transaction of its own.
    void Set(const Write& write) {
        std::visit(
            [&](const auto& value) {
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, std::monostate>) {
                    DeleteKey(write.key);
                } else if constexpr (std::is_same_v<Value, int>) {
                    SetInt(write.key, value);
                } else if constexpr (std::is_same_v<Value, float>) {
                    SetFloat(write.key, value);
                } else {
                    SetString(write.key, value);
                }
            },
            write.value);
    }
};

}  // namespace turnery
