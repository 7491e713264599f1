// The browser's preferences store: values of each type survive reopening the file, a write
// that cannot be made durable leaves memory and the file as they were, and a malformed file
// is an error naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/storage/WebPreferences.h"
#include "support/ScratchFolder.h"

namespace turnery {
namespace {

namespace fs = std::filesystem;

// Each test opens stores on one path inside its own scratch folder. Tests of durability close the
// first store by ending its block and read through a second one, so the answers can come only from
// the file. WriteFile plants text for the store to parse, ReadFile takes the bytes for a
// before-and-after comparison, and refusals arrive as Preferences::Error.
class WebPreferencesTest : public ::testing::Test {
  protected:
    void WriteFile(const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // a store opens it.
        std::ofstream(file_, std::ios::binary) << text;
    }
    std::string ReadFile() const {
        std::ifstream in(file_, std::ios::binary);
        // The empty braces make the end-of-stream iterator. A file that cannot be opened reads as
        // an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Must stay declared above file_, whose initialiser uses it; members are initialised in
    // declaration order.
    ScratchFolder folder_;
    fs::path file_ = folder_ / WebPreferences::kFileName;
};

TEST_F(WebPreferencesTest, ValuesOfEachTypeSurviveReopening) {
    {
        WebPreferences store(file_);
        store.SetInt("Lvl3_", 2);
        store.SetInt("min", INT32_MIN);
        store.SetFloat("Music", 0.1f);
        // The quotes and the line break have to be escaped in JSON and restored on reading.
        store.SetString("name", "oak \"burl\"\n");
        store.SetString("empty", "");
    }
    WebPreferences reopened(file_);
    EXPECT_EQ(reopened.GetInt("Lvl3_"), 2);
    EXPECT_EQ(reopened.GetInt("min"), INT32_MIN);
    // 0.1f has no exact decimal of a few digits, so the file must carry enough digits to round
    // back to the same float.
    EXPECT_EQ(reopened.GetFloat("Music"), 0.1f);  // the same float, bit for bit
    EXPECT_EQ(reopened.GetString("name"), "oak \"burl\"\n");
    EXPECT_EQ(reopened.GetString("empty"), "");
    // Tells a stored empty string from a key that is absent.
    EXPECT_TRUE(reopened.HasKey("empty"));
    EXPECT_FALSE(reopened.HasKey("lvl3_"));  // keys are case-sensitive
    // A key answers only for its own type.
    EXPECT_EQ(reopened.GetFloat("Lvl3_"), std::nullopt);
    EXPECT_EQ(reopened.GetString("Music"), std::nullopt);
    EXPECT_EQ(reopened.GetInt("name"), std::nullopt);
}

TEST_F(WebPreferencesTest, WritingAnotherTypeReplacesAndDeletingIsDurable) {
    {
        WebPreferences store(file_);
        store.SetInt("Sound", 1);
        store.SetString("Sound", "on");
        store.SetInt("gone", 5);
        store.DeleteKey("gone");
        // Deleting an absent key is not an error.
        store.DeleteKey("never there");
    }
    WebPreferences reopened(file_);
    EXPECT_EQ(reopened.GetInt("Sound"), std::nullopt);
    EXPECT_EQ(reopened.GetString("Sound"), "on");
    EXPECT_FALSE(reopened.HasKey("gone"));
}

TEST_F(WebPreferencesTest, AFailedWriteThrowsAndLeavesTheStoreAsItWas) {
    WebPreferences store(file_);
    store.SetInt("kept", 1);
    const std::string before = ReadFile();
    // The temporary file cannot be made where a folder stands in its way.
    fs::create_directories(fs::path(file_.string() + ".tmp") / "blocker");
    // The calls cover changing a key, adding one and removing one. Each needs the file rewritten,
    // so each must fail without leaving its change in memory.
    EXPECT_THROW(store.SetInt("kept", 2), Preferences::Error);
    EXPECT_THROW(store.SetString("new", "x"), Preferences::Error);
    EXPECT_THROW(store.DeleteKey("kept"), Preferences::Error);
    EXPECT_EQ(store.GetInt("kept"), 1);
    EXPECT_FALSE(store.HasKey("new"));
    EXPECT_EQ(ReadFile(), before);
}

TEST_F(WebPreferencesTest, ValuesJsonCannotHoldAreRefused) {
    WebPreferences store(file_);
    // JSON has no literal for infinity. Both refusals must come before the key is stored, as the
    // HasKey checks show.
    EXPECT_THROW(store.SetFloat("f", std::numeric_limits<float>::infinity()), Preferences::Error);
    EXPECT_THROW(store.SetString("s", "\xff\xfe"), Preferences::Error);  // not UTF-8
    EXPECT_FALSE(store.HasKey("f"));
    EXPECT_FALSE(store.HasKey("s"));
}

TEST_F(WebPreferencesTest, AMalformedFileIsAnErrorNamingIt) {
    struct Case {
        const char* what;
        const char* text;
    };
    // A valid entry is an object with exactly one member, named for the type, such as {"a":
    // {"int": 3}}; each case breaks one part of that. 4294967296 is 2^32, which would become 0 if
    // it were cut to 32 bits instead of refused.
    const Case cases[] = {
        {"not JSON", "{\"a\": "},
        {"not an object", "[1, 2]"},
        {"an entry that is no object", "{\"a\": 3}"},
        {"an unknown type", "{\"a\": {\"bool\": true}}"},
        {"a value of the wrong type", "{\"a\": {\"int\": \"3\"}}"},
        {"an int beyond 32 bits", "{\"a\": {\"int\": 4294967296}}"},
        {"a fraction as an int", "{\"a\": {\"int\": 1.5}}"},
        {"two types at once", "{\"a\": {\"int\": 1, \"float\": 1.0}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.text);
        try {
            WebPreferences store(file_);
            // Unlike FAIL, this does not return, so the remaining cases still run.
            ADD_FAILURE() << "opened a file with " << c.what;
        } catch (const Preferences::Error& e) {
            EXPECT_NE(std::string(e.what()).find(file_.string()), std::string::npos) << e.what();
        }
    }
}

TEST_F(WebPreferencesTest, AMissingFileIsAnEmptyStore) {
    WebPreferences store(file_);
    EXPECT_FALSE(store.HasKey("anything"));
    EXPECT_FALSE(fs::exists(file_));  // nothing is written until a value is
}

}  // namespace
}  // namespace turnery
