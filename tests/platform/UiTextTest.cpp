// Text without a GPU: UTF-8 decoding, the fonts the build found, font files that are missing
// or not fonts, and the glyph atlas: one texture that changing text does not reallocate and
// that grows upwards as glyphs fill it.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

namespace turnery::ui {
namespace {

// Checks run on data the CPU can read: decoded code points, error texts, the quads and vertices
// that Text::Populate puts in a UiDrawList, and the pixel bytes of an atlas texture. A Text with
// no font of its own draws with Font::Default(), which hands out one shared object, so its atlas
// for a size may already hold glyphs from other tests. The growth test takes its font from
// Font::Load instead and measures that atlas from its first height.
TEST(UiText, Utf8DecodesAndMarksEveryBadSequence) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string expected;
    };
    // A lead byte and the continuation bytes after it make one U+FFFD together, even when cut
    // short or overlong: E2 82 gives one mark and so does E0 80 AF. Bytes that cannot lead get one
    // each, so FF C0 C1 gives three. In these literals a hex escape swallows every hex digit that
    // follows, so the letter after an escaped byte has to be one like z; an a would become part of
    // the escape.
    const Case cases[] = {
        {"ascii", "Level 3", U"Level 3"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\xB3",
         U"\u00E9\u20AC\U0001F333"},
        {"stray continuation byte", "a\x80z", U"a\uFFFDz"},
        {"truncated at the end", "ok\xE2\x82", U"ok\uFFFD"},
        {"truncated before ascii", "\xE2\x82z", U"\uFFFDz"},
        {"never a lead byte", "\xFF\xC0\xC1", U"\uFFFD\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodeUtf8(c.bytes), c.expected);
    }
}

TEST(UiText, AMissingOrBrokenFontFileIsAnErrorNamingIt) {
    const std::filesystem::path missing = "/no/such/folder/DejaVuSans.ttf";
    try {
        Font::Load(missing);
        // Reached only if nothing was thrown. FAIL returns from the whole test, so the JSON and
        // folder cases below would not run either.
        FAIL() << "a missing font loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
        // The message must also name the package that installs the fonts, so rewording the hint
        // has to keep that name.
        EXPECT_NE(std::string(e.what()).find("fonts-dejavu-core"), std::string::npos) << e.what();
    }
    // This path has to name an existing file to reach the font parsing, because a missing file
    // also throws with its path in the message.
    const std::filesystem::path notAFont =
        std::filesystem::path(TURNERY_ASSET_DIR) / "Tables" / "Chisels.json";
    try {
        Font::Load(notAFont);
        FAIL() << "a JSON file loaded as a font";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(notAFont.string()), std::string::npos) << e.what();
    }
    // Only the exception type is checked here. std::filesystem::filesystem_error derives from
    // std::runtime_error and would pass as well.
    EXPECT_THROW(Font::Load(TURNERY_ASSET_DIR), std::runtime_error);  // a folder
}

TEST(UiText, TheBuildFoundBothDejaVuFonts) {
    EXPECT_EQ(Font::DefaultPath().filename(), "DejaVuSans.ttf");
    EXPECT_EQ(Font::DefaultBoldPath().filename(), "DejaVuSans-Bold.ttf");
    const auto regular = Font::Default();
    const auto bold = Font::DefaultBold();
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(Font::Default(), regular);  // loaded once
    // Bold glyphs are wider: the same word takes more room.
    Text plain;
    // Neither text sets a size and this one sets no font, so the two widths differ by the font
    // alone.
    plain.text = "Accuracy";
    Text heavy;
    heavy.text = plain.text;
    heavy.font = bold;
    EXPECT_GT(heavy.PreferredSize().x, plain.PreferredSize().x);
}

TEST(UiText, ChangingTheTextEveryFrameKeepsOneAtlasThatStopsGrowing) {
    Text money;
    money.fontSize = 64;
    UiDrawList list;
    const ScreenRect rect{{0, 0}, {600, 100}};
    money.text = "$0";
    money.Populate(list, rect, 1.0f);
    GlyphAtlas& atlas = Font::Default()->AtlasFor(64);
    // Kept only to compare identity after the loop: the same address means the atlas still uses
    // the texture it had after the first text.
    const Texture* texture = atlas.AtlasTexture().get();
    const int width = texture->Width();
    std::size_t glyphsAfterAllDigits = 0;
    for (int frame = 0; frame < 300; ++frame) {
        list.Clear();
        // Multiples of 37 bring in every digit early: $0, $37, $74, $111, $148, $185, $222, $259
        // and, at frame 8, $296 with the last one, 6. The count taken at frame 100 is therefore
        // complete, and the 199 frames after it must add no glyph.
        money.text = "$" + std::to_string(frame * 37);
        money.Populate(list, rect, 1.0f);
        EXPECT_EQ(list.Batches().size(), 1u);
        // One quad for each character holds because the text has no spaces or line breaks.
        EXPECT_EQ(list.QuadCount(), money.text.size());
        if (frame == 100) glyphsAfterAllDigits = atlas.GlyphCount();
    }
    EXPECT_EQ(atlas.AtlasTexture().get(), texture);
    EXPECT_EQ(texture->Width(), width);
    EXPECT_EQ(atlas.GlyphCount(), glyphsAfterAllDigits);
    EXPECT_LE(atlas.GlyphCount(), 11u + 2u);  // "$", ten digits (and what other tests used)
}

// Records where A lies and what its coverage is, then asks for all 94 printable ASCII glyphs to
// force the texture to grow, and compares A again.
TEST(UiText, AnAtlasGrowsUpwardsAndEveryGlyphKeepsItsTexels) {
    const std::shared_ptr<Font> font = Font::Load(Font::DefaultPath());
    GlyphAtlas& atlas = font->AtlasFor(40);
    const std::shared_ptr<Texture> texture = atlas.AtlasTexture();
    const int width = texture->Width();
    const int firstHeight = texture->Height();
    ASSERT_LT(firstHeight, width) << "starts a few shelves high, not square";

    // Copies the alpha bytes of a glyph's rectangle. Pixels are four bytes each in rows of
    // `width`, alpha last: with a width of 512 and a corner at (2, 3), the first alpha is at (3 *
    // 512 + 2) * 4 + 3 = 6155. The pixels are fetched at each call, so a call after growth reads
    // the grown texture.
    auto texelsOf = [&](const GlyphAtlas::Glyph& glyph) {
        std::vector<std::uint8_t> alpha;
        for (int y = 0; y < static_cast<int>(glyph.texels.size.y); ++y) {
            for (int x = 0; x < static_cast<int>(glyph.texels.size.x); ++x) {
                const std::size_t at = (static_cast<std::size_t>(glyph.texels.min.y + y) * width +
                                        static_cast<std::size_t>(glyph.texels.min.x + x)) * 4;
                alpha.push_back(texture->Pixels()[at + 3]);
            }
        }
        return alpha;
    };
    // A copy, so the first position stays available for comparison whatever later lookups do to
    // the atlas.
    const GlyphAtlas::Glyph a = *atlas.Find(U'A');
    const std::vector<std::uint8_t> aTexels = texelsOf(a);
    std::vector<GlyphAtlas::Glyph> all;
    for (char32_t c = U'!'; c <= U'~'; ++c) all.push_back(*atlas.Find(c));

    EXPECT_EQ(atlas.AtlasTexture(), texture) << "one texture object for the atlas's life";
    EXPECT_EQ(texture->Width(), width);
    EXPECT_GT(texture->Height(), firstHeight);
    // Clearing the lowest set bit leaves zero only for a power of two: 256 & 255 is 0, but 384 &
    // 383 is 256.
    EXPECT_EQ(texture->Height() & (texture->Height() - 1), 0) << "doubles: a power of two";
    const GlyphAtlas::Glyph again = *atlas.Find(U'A');
    EXPECT_EQ(again.texels.min, a.texels.min);
    EXPECT_EQ(texelsOf(again), aTexels) << "the first glyph's coverage moved or was lost";
    for (const GlyphAtlas::Glyph& glyph : all) {
        EXPECT_LE(glyph.texels.min.y + glyph.texels.size.y, static_cast<float>(texture->Height()));
    }
    // Grown rows are clear: white with no coverage above the highest glyph.
    const std::vector<std::uint8_t>& pixels = texture->Pixels();
    const std::size_t topRow = static_cast<std::size_t>(texture->Height() - 1) * width * 4;
    EXPECT_EQ(pixels[topRow], 255);
    EXPECT_EQ(pixels[topRow + 3], 0);
}

TEST(UiText, LinesStackDownwardsAndSpacesDrawNothing) {
    Text text;
    text.fontSize = 50;
    text.alignment = Alignment::UpperLeft;
    UiDrawList list;
    text.text = "A A\nA";
    text.Populate(list, {{0, 0}, {1000, 1000}}, 1.0f);
    // Fatal on a mismatch, because v[8] below exists only if there are three quads.
    ASSERT_EQ(list.QuadCount(), 3u);
    // Each quad takes four vertices, so v[0], v[4] and v[8] are the same corner of the three
    // letters, and v[1] is an upper corner of the first. All three are the letter A, so their
    // heights compare lines directly.
    const auto& v = list.Vertices();
    const float firstLine = v[0].position.y;
    EXPECT_EQ(v[4].position.y, firstLine);             // same line
    EXPECT_GT(v[4].position.x, v[0].position.x + 30);  // after the space
    EXPECT_NEAR(v[8].position.y, firstLine - Font::Default()->LineHeight(50), 1.0f);
    EXPECT_NEAR(v[8].position.x, v[0].position.x, 1.0f);
    // The first line's top sits just under the rectangle's top.
    EXPECT_LE(v[1].position.y, 1000.0f);
    // With y pointing up, the glyph's top must lie above 985 and no higher than 1000.
    EXPECT_GT(v[1].position.y, 1000.0f - 50.0f * 0.3f);
}

}  // namespace
}  // namespace turnery::ui
