// The command line's --gallery-dir.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

namespace turnery::testing {
namespace {

// Checks that CommandLine::Parse takes the folder after a space or an equals sign, leaves
// galleryDir empty when the option is absent, and throws on misuse.
TEST(GalleryCommandLine, GalleryDirNamesTheQuickLinksFolderInBothForms) {
    // The value contains a blank to show that an argument is taken whole.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--gallery-dir", "my pictures"},
          std::vector<std::string>{"--gallery-dir=my pictures"}}) {
        const CommandLineOptions options = CommandLine::Parse(arguments);
        ASSERT_TRUE(options.galleryDir.has_value());
        EXPECT_EQ(*options.galleryDir, "my pictures");
    }
    EXPECT_FALSE(CommandLine::Parse({}).galleryDir.has_value());
    EXPECT_NE(CommandLine::Usage().find("--gallery-dir DIR"), std::string::npos);
    // No value, an empty value, and the option given twice.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--gallery-dir"}, std::vector<std::string>{"--gallery-dir="},
          std::vector<std::string>{"--gallery-dir", "a", "--gallery-dir", "b"}}) {
        EXPECT_THROW(CommandLine::Parse(bad), CommandLine::Error) << bad.size();
    }
}

}  // namespace
}  // namespace turnery::testing
