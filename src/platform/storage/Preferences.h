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

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace turnery {

class Preferences {
  public:
    /// A write that could not be made durable, or a store that cannot be used.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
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
};

}  // namespace turnery
