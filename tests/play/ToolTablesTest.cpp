// The tool tables: look-ups by index and by name, their errors, loading, and the authored
// tables of the game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "play/ChiselOutline.h"
#include "play/ChiselTable.h"
#include "play/ColorTable.h"
#include "play/DecalTable.h"
#include "progress/ScratchAssets.h"

namespace turnery {
namespace {

using ::testing::HasSubstr;

// The three tables share one design; each case below runs against all three.
template <typename Table>
struct TableTraits;
// Adapter that gives the typed tests one vocabulary over a table whose methods have their own
// names. The primary template is declared but not defined, so a type listed in Tables without a
// specialisation like this one fails to compile.
template <>
struct TableTraits<ChiselTable> {
    using Entry = ChiselInfo;
    // The values beside the name are fillers. The outline path needs no file behind it, because
    // these entries go straight to the table's constructor and not through Load.
    static Entry Make(std::string name) {
        return {std::move(name), "tex", "Chisel/X", "Chisels/X"};
    }
    // Must return a reference and not a copy: the name look-up test compares the address of this
    // entry with the pointer that Find returns.
    static const Entry& At(const ChiselTable& t, int i) { return t.GetChiselInfoAtIndex(i); }
    static const Entry* Find(const ChiselTable& t, std::string_view n) {
        return t.FindChiselInfoWithName(n);
    }
};
template <>
struct TableTraits<ColorTable> {
    using Entry = ColorInfo;
    static Entry Make(std::string name) { return {std::move(name), Color(0.5f, 0.5f, 0.5f, 1.0f)}; }
    static const Entry& At(const ColorTable& t, int i) { return t.GetColorInfo(i); }
    static const Entry* Find(const ColorTable& t, std::string_view n) {
        return t.FindColorWithName(n);
    }
};
template <>
struct TableTraits<DecalTable> {
    using Entry = DecalInfo;
    static Entry Make(std::string name) { return {std::move(name), "decal:x"}; }
    static const Entry& At(const DecalTable& t, int i) { return t.GetDecalInfo(i); }
    static const Entry* Find(const DecalTable& t, std::string_view n) {
        return t.FindDecalWithName(n);
    }
};

// Fixture instantiated once per table type. It needs nothing on disk, since its tables are built
// in memory.
template <typename Table>
class ToolTableTest : public ::testing::Test {
  protected:
    using Traits = TableTraits<Table>;
    // Builds a table with one entry per name, in the order given and with duplicates kept, so a
    // name's position in the list is its expected index.
    static Table Of(std::vector<std::string> names) {
        std::vector<typename Traits::Entry> entries;
        // Make takes its argument by value, so n is copied here and the move happens inside Make.
        for (auto& n : names) entries.push_back(Traits::Make(n));
        return Table(std::move(entries));
    }
};

using Tables = ::testing::Types<ChiselTable, ColorTable, DecalTable>;
// Registers the suite for the types in Tables, so a TYPED_TEST below runs once for each. Covering
// a further table takes an entry in Tables and a TableTraits specialisation.
TYPED_TEST_SUITE(ToolTableTest, Tables);

TYPED_TEST(ToolTableTest, EmptyTableHasNoEntries) {
    using Traits = TableTraits<TypeParam>;
    const TypeParam empty;
    EXPECT_EQ(empty.Count(), 0);
    // With a count of 0 even index 0 is past the end. An index miss throws, whereas a name miss is
    // reported by a null pointer.
    EXPECT_THROW(Traits::At(empty, 0), std::out_of_range);
    EXPECT_EQ(Traits::Find(empty, "Anything"), nullptr);
}

TYPED_TEST(ToolTableTest, IndexLookupsInsideTheListAndRejectsOutside) {
    using Traits = TableTraits<TypeParam>;
    const TypeParam table = TestFixture::Of({"First", "Second", "Third"});
    EXPECT_EQ(table.Count(), 3);
    EXPECT_EQ(Traits::At(table, 0).name, "First");
    EXPECT_EQ(Traits::At(table, 2).name, "Third");
    // With three entries the valid indices are 0 to 2, so 3 is the nearest value past the end and
    // -1 the nearest before the start.
    for (int bad : {3, -1, 100}) {
        try {
            (void)Traits::At(table, bad);
            // Records a failure without leaving the loop, so the remaining indices are still
            // tried.
            ADD_FAILURE() << "index " << bad << " accepted";
        } catch (const std::out_of_range& e) {
            // The message has to quote the rejected index as it was passed, sign included: "index
            // -1" for -1. Checking this text is why the exception is caught here and not just
            // expected with EXPECT_THROW.
            EXPECT_THAT(e.what(), HasSubstr("index " + std::to_string(bad)));
        }
    }
}

TYPED_TEST(ToolTableTest, NameLookupIsExactAndTheEarlierOfTwoNamesakesWins) {
    using Traits = TableTraits<TypeParam>;
    const TypeParam table = TestFixture::Of({"Star", "Heart", "Star"});
    // Compares addresses because both entries 0 and 2 are named "Star"; a comparison of names
    // would pass whichever of them was found.
    EXPECT_EQ(Traits::Find(table, "Star"), &Traits::At(table, 0));
    EXPECT_EQ(Traits::Find(table, "Heart"), &Traits::At(table, 1));
    for (const char* miss : {"star", "STAR", " Star", "Star ", "", "Moon"}) {
        EXPECT_EQ(Traits::Find(table, miss), nullptr) << '"' << miss << '"';
    }
}

TEST(ColorInfo, NewEntryIsOpaqueWhite) {
    EXPECT_EQ(ColorInfo{}.color, Color(1.0f, 1.0f, 1.0f, 1.0f));
}

// --- Loading --------------------------------------------------------------------------------

class TableLoadTest : public ScratchAssetsTest {};

TEST_F(TableLoadTest, ReadsEntriesInOrderWithTheirReferences) {
    // Has to exist before the chisel table is loaded, since loading rejects an entry whose outline
    // asset cannot be found. The reference "Chisels/Flat" leaves out the .json extension.
    folder.Write("Chisels/Flat.json",
                 R"({"points": [[0, 0], [-1, -1], [1, -1]], "dragRadius": 1,
                     "maxDragSpeedNormal": 1, "maxDragSpeedContact": 0.5})");
    // No file is written for the button texture or the template, so the load below also shows that
    // those two references are accepted without one.
    folder.Write("Tables/Chisels.json", R"({"chiselInfos": [
        {"name": "Flat", "buttonTexture": "chisel:flat", "chiselTemplate": "Chisel/Flat",
         "chiselOutline": "Chisels/Flat"}]})");
    // Red gives three channels and Glass four, which covers both accepted forms of a colour.
    folder.Write("Tables/Colors.json", R"({"colorInfoList": [
        {"name": "Red", "color": [1, 0, 0]}, {"name": "Glass", "color": [0.5, 0.5, 1, 0.25]}]})");
    // An empty list is a valid table with a count of 0, unlike a missing list, which is an error.
    folder.Write("Tables/Decals.json", R"({"decalInfoList": []})");

    const std::optional<ChiselTable> chisels = ChiselTable::Load("Tables/Chisels");
    ASSERT_TRUE(chisels.has_value());
    ASSERT_EQ(chisels->Count(), 1);
    const ChiselInfo& flat = chisels->GetChiselInfoAtIndex(0);
    EXPECT_EQ(flat.name, "Flat");
    EXPECT_EQ(flat.buttonTextureId, "chisel:flat");
    EXPECT_EQ(flat.chiselTemplateName, "Chisel/Flat");
    EXPECT_EQ(flat.chiselOutlineAsset, "Chisels/Flat");

    const std::optional<ColorTable> colors = ColorTable::Load("Tables/Colors");
    ASSERT_TRUE(colors.has_value());
    ASSERT_EQ(colors->Count(), 2);
    EXPECT_EQ(colors->GetColorInfo(0).color, Color(1, 0, 0, 1));  // alpha defaults to 1
    EXPECT_EQ(colors->GetColorInfo(1).color, Color(0.5f, 0.5f, 1, 0.25f));

    const std::optional<DecalTable> decals = DecalTable::Load("Tables/Decals");
    ASSERT_TRUE(decals.has_value());
    EXPECT_EQ(decals->Count(), 0);

    // An absent file gives an empty optional and not an exception; errors are kept for a file that
    // exists but is malformed.
    EXPECT_FALSE(DecalTable::Load("Tables/Missing").has_value());
}

TEST_F(TableLoadTest, MalformedTablesAreErrorsNamingTheFileAndEntry) {
    // The load is stored as a function because the cases go through three different table types.
    // Entry and channel numbers in the expected texts count from 0: for the colour [1, 2, 1] the
    // bad value 2 is reported as color[1].
    const struct {
        const char* what;
        const char* contents;
        std::function<void()> load;
        const char* expected;
    } cases[] = {
        {"no list", R"({"colors": []})", [] { (void)ColorTable::Load("Tables/T"); },
         "missing member \"colorInfoList\""},
        {"list not an array", R"({"decalInfoList": {}})",
         [] { (void)DecalTable::Load("Tables/T"); }, "decalInfoList: expected an array"},
        {"empty reference", R"({"decalInfoList": [{"name": "A", "texture": ""}]})",
         [] { (void)DecalTable::Load("Tables/T"); },
         "decalInfoList[0].texture: expected a non-empty string"},
        {"nameless entry",
         R"({"colorInfoList": [{"name": "A", "color": [1, 1, 1]}, {"color": [1, 1, 1]}]})",
         [] { (void)ColorTable::Load("Tables/T"); }, "colorInfoList[1]: missing member \"name\""},
        {"colour out of range", R"({"colorInfoList": [{"name": "A", "color": [1, 2, 1]}]})",
         [] { (void)ColorTable::Load("Tables/T"); },
         "colorInfoList[0].color[1]: colour channel outside 0 to 1"},
        {"null entry", R"({"colorInfoList": [null]})", [] { (void)ColorTable::Load("Tables/T"); },
         "colorInfoList[0]: expected an object"},
        {"missing outline",
         R"({"chiselInfos": [{"name": "A", "buttonTexture": "t", "chiselTemplate": "Chisel/A",
             "chiselOutline": "Chisels/Nowhere"}]})",
         [] { (void)ChiselTable::Load("Tables/T"); },
         "chiselInfos[0].chiselOutline: no chisel outline asset \"Chisels/Nowhere\""},
        {"outline outside the asset folder",
         R"({"chiselInfos": [{"name": "A", "buttonTexture": "t", "chiselTemplate": "Chisel/A",
             "chiselOutline": "Chisels/../../outside"}]})",
         [] { (void)ChiselTable::Load("Tables/T"); },
         "chiselInfos[0].chiselOutline: asset path \"Chisels/../../outside\" leaves the asset"},
        {"absolute outline path",
         R"({"chiselInfos": [{"name": "A", "buttonTexture": "t", "chiselTemplate": "Chisel/A",
             "chiselOutline": "/etc/passwd"}]})",
         [] { (void)ChiselTable::Load("Tables/T"); },
         "chiselInfos[0].chiselOutline: asset path \"/etc/passwd\" must be relative"},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file, so the load must run before the next write. The
        // returned path is what the message has to name.
        const std::filesystem::path file = folder.Write("Tables/T.json", c.contents);
        const std::string message = ErrorOf(c.load);
        EXPECT_THAT(message, HasSubstr(file.string())) << c.what;
        EXPECT_THAT(message, HasSubstr(c.expected)) << c.what;
    }
}

// --- The game's authored tables ----------------------------------------------------------

TEST(AuthoredTables, ChiselsHaveDistinctValidOutlinesAndPlainReferences) {
    const std::optional<ChiselTable> table = ChiselTable::Load("Tables/Chisels");
    ASSERT_TRUE(table.has_value());
    ASSERT_GE(table->Count(), 4);
    // Points are stored as pairs because a set needs an ordering, which std::pair supplies. Two
    // outlines count as equal when they list the same points in the same order.
    std::set<std::vector<std::pair<float, float>>> outlines;
    std::set<std::string> names;
    for (const ChiselInfo& info : table->Entries()) {
        names.insert(info.name);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the text begins with the prefix; otherwise the result is npos.
        EXPECT_EQ(info.chiselTemplateName.rfind("Chisel/", 0), 0u) << info.chiselTemplateName;
        EXPECT_EQ(info.buttonTextureId.rfind("chisel:", 0), 0u) << info.buttonTextureId;
        const std::optional<ChiselOutline> outline = ChiselOutline::Load(info.chiselOutlineAsset);
        // Stops the test here, as the polygon is read through the optional just below.
        ASSERT_TRUE(outline.has_value()) << info.chiselOutlineAsset;
        std::vector<std::pair<float, float>> key;
        for (Vector2 p : outline->BasePolygon()) key.emplace_back(p.x, p.y);
        outlines.insert(key);
    }
    // A set drops duplicates, so equal sizes prove the outlines distinct: four chisels of which
    // two shared a polygon would leave three.
    EXPECT_EQ(outlines.size(), static_cast<std::size_t>(table->Count()));
    EXPECT_EQ(names.size(), static_cast<std::size_t>(table->Count()));
}

TEST(AuthoredTables, EightColoursAndFiveDecalsAfterTheReservedFirstEntry) {
    const std::optional<ColorTable> colors = ColorTable::Load("Tables/Colors");
    ASSERT_TRUE(colors.has_value());
    EXPECT_EQ(colors->Count(), 8);
    std::set<std::string> colorNames;
    for (const ColorInfo& c : colors->Entries()) colorNames.insert(c.name);
    EXPECT_EQ(colorNames.size(), 8u);

    const std::optional<DecalTable> decals = DecalTable::Load("Tables/Decals");
    ASSERT_TRUE(decals.has_value());
    // Six is the reserved entry plus five decals. A wrong count ends the test before entry 0 is
    // read.
    ASSERT_EQ(decals->Count(), 6);
    // Entry 0 has no button of its own: it stands for the picture import's control.
    EXPECT_EQ(decals->GetDecalInfo(0).name, "Gallery");
    std::set<std::string> textures;
    for (const DecalInfo& d : decals->Entries()) textures.insert(d.textureId);
    // The reserved entry is counted too, so its texture must differ from those of the five decals.
    EXPECT_EQ(textures.size(), 6u);
}

}  // namespace
}  // namespace turnery
