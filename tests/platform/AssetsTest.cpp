// Asset loading by path: where an asset path leads, missing assets, malformed files and the
// validating reads that name the file and the member at fault.
#include "platform/core/Assets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "progress/ScratchAssets.h"

namespace turnery {
namespace {

using ::testing::HasSubstr;

// Checks how asset paths become files and how their contents are read with validation. The tests
// on this fixture write small JSON files into a scratch folder and load them back by asset path,
// while the two on the root work with paths alone. An absent asset gives an empty result, but one
// that is present and unusable throws. Tables of bad input then compare each error message with
// the file and the member it has to name.
class AssetsTest : public ScratchAssetsTest {};

TEST(AssetsRoot, DefaultIsTheCompiledInAssetFolderAndSetRootOverridesIt) {
    EXPECT_EQ(Assets::DefaultRoot(), std::filesystem::path(TURNERY_ASSET_DIR));
    // Holds only while no earlier test has left another root set, since the root is shared by the
    // whole program.
    EXPECT_EQ(Assets::Root(), Assets::DefaultRoot());
    EXPECT_EQ(Assets::FileOf("Patterns/1"),
              std::filesystem::path(TURNERY_ASSET_DIR) / "Patterns" / "1.json");
    // The folder need not exist: FileOf works out a path and is not expected to look at the disk.
    Assets::SetRoot("/somewhere/else");
    EXPECT_EQ(Assets::FileOf("Patterns/12"),
              std::filesystem::path("/somewhere/else/Patterns/12.json"));
    // An empty path brings the default back, which also keeps the override from reaching later
    // tests.
    Assets::SetRoot({});
    EXPECT_EQ(Assets::Root(), Assets::DefaultRoot());
}

TEST(AssetsRoot, PathsThatLeaveTheAssetFolderAreRejected) {
    // The last path enters one folder and then climbs two, so it ends outside the root although it
    // starts inside. The empty path names no asset at all.
    for (const char* path : {"", "/etc/passwd", "../secret", "Patterns/../../x"}) {
        EXPECT_THROW(Assets::FileOf(path), std::invalid_argument) << path;
    }
}

TEST_F(AssetsTest, MissingAssetIsNoneAndPresentOneIsParsed) {
    EXPECT_FALSE(Assets::Load("Patterns/1").has_value());
    EXPECT_FALSE(Assets::Exists("Patterns/1"));

    folder.Write("Patterns/1.json", R"({"points": [[0, 1], [2, 3]]})");
    std::optional<Assets::Document> document = Assets::Load("Patterns/1");
    ASSERT_TRUE(document.has_value());
    EXPECT_TRUE(Assets::Exists("Patterns/1"));
    EXPECT_EQ(document->AssetPath(), "Patterns/1");
    EXPECT_EQ(document->File(), folder / "Patterns/1.json");
    // Elements count from 0, so this is the second point.
    EXPECT_EQ(document->Root().Member("points").Element(1).Vec2(), Vector2(2.0f, 3.0f));
}

TEST_F(AssetsTest, UnreadableOrNonJsonFilesAreErrorsNamingTheFile) {
    const struct {
        // The empty row is a file that exists with nothing in it, which is an error and not a
        // missing asset. The row with the byte 0xFF fails because JSON text must be valid UTF-8.
        const char* contents;
        const char* expected;
    } cases[] = {
        {"", "not valid JSON"},
        {"{\"points\": [[0, 1], [2, 3]]", "not valid JSON"},
        {"points: 1", "not valid JSON"},
        {"{\"a\": 1} trailing", "not valid JSON"},
        {"{\"a\": \"\xff\"}", "not valid JSON"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path file = folder.Write("Bad.json", c.contents);
        const std::string message = ErrorOf([] { (void)Assets::Load("Bad"); });
        EXPECT_THAT(message, HasSubstr(file.string())) << c.contents;
        EXPECT_THAT(message, HasSubstr(c.expected)) << c.contents;
    }
    // A folder that carries the name of an asset file: something is there, so it is reported
    // instead of being treated as missing.
    std::filesystem::create_directories(folder / "Folder.json");
    EXPECT_THAT(ErrorOf([] { (void)Assets::Load("Folder"); }), HasSubstr("not a regular file"));
}

TEST_F(AssetsTest, TypedReadsNameTheFileAndTheMember) {
    // "big" is above 2147483647, the largest 32-bit int, and "huge" is above the largest float,
    // about 3.4e38, though a double can hold it.
    folder.Write("Doc.json", R"({
        "number": 1.5, "text": "hi", "empty": "", "int": 7, "big": 3000000000,
        "huge": 1e39, "pair": [1, 2], "triple": [1, 2, 3], "list": [[0, 0], [1, "x"]],
        "colour": [0.5, 0.25, 1], "bright": [1.5, 0, 0], "nested": {"deep": [true]}
    })");
    const std::optional<Assets::Document> document = Assets::Load("Doc");
    ASSERT_TRUE(document.has_value());
    const Assets::Value root = document->Root();

    EXPECT_FLOAT_EQ(root.Member("number").Float(), 1.5f);
    EXPECT_EQ(root.Member("int").Int(), 7);
    EXPECT_EQ(root.Member("text").Name(), "hi");
    // A colour with three channels gets an alpha of 1.
    EXPECT_EQ(root.Member("colour").Colour(), Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_FALSE(root.OptionalMember("absent").has_value());
    EXPECT_TRUE(root.Member("nested").Member("deep").Element(0).Bool());

    const struct {
        const char* what;
        // Wrapping the reads in std::function lets lambdas of different types share one column.
        // They refer to the local root, so they must run inside this test.
        std::function<void()> read;
        const char* expected;
    } failures[] = {
        {"missing", [&] { (void)root.Member("absent"); }, "missing member \"absent\""},
        {"string as number", [&] { (void)root.Member("text").Float(); },
         "text: expected a number, found string"},
        {"number as string", [&] { (void)root.Member("number").String(); },
         "number: expected a string"},
        {"empty name", [&] { (void)root.Member("empty").Name(); },
         "empty: expected a non-empty string"},
        {"number as bool", [&] { (void)root.Member("int").Bool(); },
         "int: expected true or false, found number"},
        {"fraction as int", [&] { (void)root.Member("number").Int(); },
         "number: expected a whole number"},
        {"int beyond 32 bits", [&] { (void)root.Member("big").Int(); },
         "big: whole number out of the 32-bit range"},
        {"beyond float range", [&] { (void)root.Member("huge").Float(); },
         "huge: expected a finite number"},
        {"three for a pair", [&] { (void)root.Member("triple").Vec2(); },
         "triple: expected [x, y], found 3 elements"},
        {"bad element", [&] { (void)root.Member("list").Vec2Array(); },
         "list[1][1]: expected a number"},
        {"channel above 1", [&] { (void)root.Member("bright").Colour(); },
         "bright[0]: colour channel outside 0 to 1"},
        {"pair as colour", [&] { (void)root.Member("pair").Colour(); },
         "pair: expected [r, g, b] or [r, g, b, a]"},
        {"deep path", [&] { (void)root.Member("nested").Member("deep").Element(0).Float(); },
         "nested.deep[0]: expected a number, found boolean"},
        {"short array", [&] { (void)root.Member("pair").Element(5); },
         "pair: expected at least 6 elements, found 2"},
        {"member of array", [&] { (void)root.Member("pair").Member("x"); },
         "pair: expected an object, found array"},
    };
    for (const auto& f : failures) {
        const std::string message = ErrorOf(f.read);
        EXPECT_THAT(message, HasSubstr((folder / "Doc.json").string())) << f.what;
        // The expected text starts with the path to the fault. For "list" that is list[1][1], the
        // "x" in the second pair, and not just the array that was read.
        EXPECT_THAT(message, HasSubstr(f.expected)) << f.what;
    }
}

}  // namespace
}  // namespace turnery
