#pragma once
// ScratchAssetsTest: a fixture whose asset folder is a fresh, empty scratch folder for each
// test (folder.Write puts asset files into it), and ErrorOf, the message of the Assets::Error
// that an asset read throws.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Assets.h"
#include "support/ScratchFolder.h"

namespace turnery {

class ScratchAssetsTest : public ::testing::Test {
  protected:
    void SetUp() override { Assets::SetRoot(folder.Path()); }
    void TearDown() override { Assets::SetRoot({}); }

    /// The message of the Assets::Error thrown by `read`, or "" when it throws none.
    template <typename Read>
    static std::string ErrorOf(Read&& read) {
        try {
            read();
        } catch (const Assets::Error& e) {
            return e.what();
        }
        return "";
    }

    /// The asset folder of this test, removed afterwards.
    ScratchFolder folder;
};

}  // namespace turnery
