#pragma once
// EnvironmentOverride: sets or unsets environment variables for one test and restores them
// when it goes out of scope.

#include <stdlib.h>

#include <map>
#include <optional>
#include <string>

namespace turnery {

class EnvironmentOverride {
  public:
    EnvironmentOverride() = default;
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

    /// Sets `name` to `value`, or unsets it for none.
    void Set(const char* name, std::optional<std::string> value) {
        if (!saved_.contains(name)) {
            const char* old = ::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvironmentOverride() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace turnery
