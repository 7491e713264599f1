#pragma once
// StoredBool: booleans in the menu's preferences store.
//
// A boolean under key K is the integer 1 (true) or 0 (false) under K + "_bool", so the level
// records, the music and sound switches and anything else the menu stores share one store of
// integers, floats and strings.
//
//   StoredBool::SetBool("Music", false);   // writes 0 under "Music_bool"
//   bool on = !StoredBool::HasBoolKey("Music") || StoredBool::GetBool("Music");

#include <string>
#include <string_view>

namespace turnery {

class StoredBool {
  public:
    /// Suffix added to a boolean's key.
    static constexpr const char* kSuffix = "_bool";

    /// The store key of the boolean `key`: key + "_bool".
    static std::string StoreKey(std::string_view key);
    /// Writes 1 or 0 under key + "_bool".
    static void SetBool(std::string_view key, bool value);
    /// True when the integer under key + "_bool" is 1. A missing key logs the error
    /// "Value for <key> Doesn't Exist" and gives false.
    static bool GetBool(std::string_view key);
    /// Whether key + "_bool" exists.
    static bool HasBoolKey(std::string_view key);
};

}  // namespace turnery
