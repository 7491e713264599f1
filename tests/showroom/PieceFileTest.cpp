// Piece files: what is written reads back the same, and a text that is not a whole piece file
// (cut short, damaged, too large, of another kind, with numbers out of range) is refused with
// a reason, never read as a piece.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "showroom/PieceFile.h"

namespace turnery {
namespace {

// Checks PieceFile::Encode and PieceFile::Decode against each other, then each against input it
// must throw on. The cases start from the piece built here, whose paint is side by side texels of
// four bytes and is empty for side 0. BadTexts encodes such a piece and edits the text by
// searching for spellings such as "level":7 or [-10.5,12.25], so a value changed here has to
// change there too. The fractions 0.8125, -10.5 and 12.25 are exact in binary and so have short
// decimal spellings.
Piece PaintedPiece(int side) {
    Piece piece;
    piece.level = 7;
    piece.accuracy = 0.8125f;
    piece.passed = true;
    piece.date = "2027-01-03T04:22:00Z";
    piece.speciesId = 2;
    piece.profile = {{-45.0f, 30.0f}, {-10.5f, 12.25f}, {0.0f, 12.25f}, {45.0f, 29.0f}};
    piece.paint.width = piece.paint.height = side;
    for (int i = 0; i < side * side; ++i) {
        piece.paint.rgba.insert(piece.paint.rgba.end(), {static_cast<std::uint8_t>(i * 7),
                                                         static_cast<std::uint8_t>(i / 3), 200,
                                                         static_cast<std::uint8_t>(i % 2 ? 255 : 0)});
    }
    return piece;
}

// Floats are compared exactly, with no tolerance, so the text must carry enough digits to restore
// every bit. The id is not compared.
void ExpectSame(const Piece& a, const Piece& b) {
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.accuracy, b.accuracy);
    EXPECT_EQ(a.passed, b.passed);
    EXPECT_EQ(a.date, b.date);
    EXPECT_EQ(a.speciesId, b.speciesId);
    EXPECT_EQ(a.profile, b.profile);
    EXPECT_EQ(a.paint.width, b.paint.width);
    EXPECT_EQ(a.paint.height, b.paint.height);
    EXPECT_EQ(a.paint.rgba, b.paint.rgba);
}

TEST(PieceFileTest, WhatIsWrittenReadsBackTheSame) {
    Piece unpainted = PaintedPiece(0);
    unpainted.passed = false;
    unpainted.speciesId = 0;
    Piece many = PaintedPiece(4);
    many.profile.clear();
    // The points run from x = -45 to about 44.98. The radii step by 1/4096, so 10.000244140625
    // written with six significant digits would come back as 10.0002 and fail.
    for (int i = 0; i < 5000; ++i) many.profile.emplace_back(-45.0f + i * 0.018f, 10.0f + (i % 97) / 4096.0f);
    for (const Piece& piece : {unpainted, PaintedPiece(1), PaintedPiece(128), many}) {
        const std::string text = PieceFile::Encode(piece);
        ExpectSame(PieceFile::Decode(text), piece);
    }
}

TEST(PieceFileTest, AKeptPieceStaysUnderAHundredKilobytes) {
    // The paint at its kept size of noise that does not compress: the file's worst case.
    Piece piece = PaintedPiece(128);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : piece.paint.rgba) {
        // The unsigned state wraps at 32 bits by design. The top byte is taken because the low
        // byte of such a generator repeats after at most 256 steps, a pattern that could compress.
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    // 128 × 128 texels are 65536 bytes, or 87384 characters in Base64, which leaves about 15000
    // for everything else.
    EXPECT_LT(PieceFile::Encode(piece).size(), 100u * 1024u);
}

// Each piece breaks one limit only, so no refusal can hide behind another.
TEST(PieceFileTest, APieceOutsideTheLimitsIsNotWritten) {
    Piece noLevel = PaintedPiece(2);
    noLevel.level = 0;
    Piece onePoint = PaintedPiece(2);
    onePoint.profile.resize(1);
    Piece negative = PaintedPiece(2);
    negative.profile[1].y = -1.0f;
    Piece shortPaint = PaintedPiece(2);
    // Leaves 15 bytes where 2 × 2 texels need 16.
    shortPaint.paint.rgba.pop_back();
    for (const Piece& piece : {noLevel, onePoint, negative, shortPaint}) {
        EXPECT_THROW(PieceFile::Encode(piece), PieceFile::Error);
    }
}

struct BadText {
    std::string name;
    std::string text;
};

std::vector<BadText> BadTexts() {
    const std::string good = PieceFile::Encode(PaintedPiece(8));
    // Changes the first match only. A spelling that is not found is reported by name and the text
    // returned unchanged, so a changed file layout shows up as that and not just as a text that
    // decoded.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        if (at == std::string::npos) {
            ADD_FAILURE() << "no '" << from << "' in the file";
        } else {
            text.replace(at, from.size(), to);
        }
        return text;
    };
    // 8 is the length of the searched key with its opening quote, so this is the index of the
    // first coded character.
    const auto rgba = good.find("\"rgba\":\"") + 8;
    std::string texelsDamaged = good;
    // One letter of the alphabet is swapped for another, so the text is still well-formed Base64
    // and the damage lies only in the bytes it decodes to.
    texelsDamaged[rgba + 20] = texelsDamaged[rgba + 20] == 'A' ? 'B' : 'A';
    std::string huge = good;
    // JSON allows spaces between tokens, so size alone is what is wrong here.
    huge.insert(1, std::string(PieceFile::kMaxFileBytes, ' '));
    // PaintSizeOff declares 8 × 7 texels, 224 bytes, over data for 256. PaintTooLarge declares 40
    // billion bytes, more than 32 bits can count.
    return {
        {"Empty", ""},
        {"CutShort", good.substr(0, good.size() / 2)},
        {"NotJson", "piece of wood"},
        {"AnArray", "[1,2,3]"},
        {"Foreign", R"({"levelIndex":3,"moneyScore":40})"},
        {"OtherFormat", replaced("\"turnery-piece\"", "\"turnery-record\"")},
        {"LaterVersion", replaced("\"version\":1", "\"version\":2")},
        {"LevelZero", replaced("\"level\":7", "\"level\":0")},
        {"LevelText", replaced("\"level\":7", "\"level\":\"7\"")},
        {"AccuracyAboveOne", replaced("\"accuracy\":0.8125", "\"accuracy\":1.5")},
        {"NegativeRadius", replaced("[-10.5,12.25]", "[-10.5,-12.25]")},
        {"FarPoint", replaced("[-10.5,12.25]", "[-10.5,1e30]")},
        {"PointOfThree", replaced("[-10.5,12.25]", "[-10.5,12.25,1]")},
        {"ProfileOfOne", replaced(R"([[-45.0,30.0],[-10.5,12.25],[0.0,12.25],[45.0,29.0]])", "[[0,1]]")},
        {"PaintTooLarge", replaced("\"width\":8,\"height\":8", "\"width\":100000,\"height\":100000")},
        {"PaintSizeOff", replaced("\"width\":8,\"height\":8", "\"width\":8,\"height\":7")},
        {"TexelsDamaged", texelsDamaged},
        {"TexelsNotBase64", replaced("\"rgba\":\"", "\"rgba\":\"*")},
        {"NoTexels", replaced("\"rgba\":\"", "\"rgbx\":\"")},
        {"Huge", huge},
    };
}

TEST(PieceFileTest, ATextThatIsNotAWholePieceFileIsRefused) {
    for (const BadText& bad : BadTexts()) {
        SCOPED_TRACE(bad.name);
        try {
            PieceFile::Decode(bad.text);
            // Reached only when Decode returns without throwing.
            ADD_FAILURE() << "read as a piece";
        } catch (const PieceFile::Error& e) {
            EXPECT_NE(std::string(e.what()).find("piece file:"), std::string::npos) << e.what();
        }
    }
}

TEST(PieceFileTest, Base64MatchesTheStandardsExamples) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, coded] : cases) {
        EXPECT_EQ(PieceFile::Base64Encode(plain), coded);
        EXPECT_EQ(PieceFile::Base64Decode(coded), plain);
    }
    // In order: a length that is not a multiple of four, padding that leaves too few bits for one
    // byte, a letter after padding, a character outside the alphabet, and padding in front.
    for (const std::string bad : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "=Zm9"}) {
        EXPECT_THROW(PieceFile::Base64Decode(bad), PieceFile::Error) << bad;
    }
}

}  // namespace
}  // namespace turnery
