#pragma once
// DataFolderOverride: points TURNERY_DATA_DIR at a test's own folder while it lives, and puts
// back what the variable said before (or removes it) when it goes.

#include <filesystem>

#include "support/EnvironmentOverride.h"

namespace turnery {

class DataFolderOverride {
  public:
    /// Sets TURNERY_DATA_DIR to `folder`, remembering the value it had.
    explicit DataFolderOverride(const std::filesystem::path& folder) {
        environment_.Set("TURNERY_DATA_DIR", folder.string());
    }

  private:
    EnvironmentOverride environment_;
};

}  // namespace turnery
