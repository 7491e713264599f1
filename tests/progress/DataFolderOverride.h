#pragma once
// DataFolderOverride: points TURNERY_DATA_DIR at a test's own folder while it lives, and puts
// back what the variable said before (or removes it) when it goes.

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

namespace turnery {

class DataFolderOverride {
  public:
    /// Sets TURNERY_DATA_DIR to `folder`, remembering the value it had.
    explicit DataFolderOverride(const std::filesystem::path& folder) {
        if (const char* old = ::getenv(kVariable)) saved_ = old;
        ::setenv(kVariable, folder.c_str(), 1);
    }
    /// Restores the remembered value, or unsets the variable when it had none.
    ~DataFolderOverride() {
        if (saved_) {
            ::setenv(kVariable, saved_->c_str(), 1);
        } else {
            ::unsetenv(kVariable);
        }
    }
    DataFolderOverride(const DataFolderOverride&) = delete;
    DataFolderOverride& operator=(const DataFolderOverride&) = delete;

  private:
    static constexpr const char* kVariable = "TURNERY_DATA_DIR";
    std::optional<std::string> saved_;
};

}  // namespace turnery
