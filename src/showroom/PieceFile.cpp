/*
 * Turns a piece into JSON text and back, refusing whatever breaks the limits. On the way out the
 * piece is checked first, then its members are laid down in order, with the texels compressed by
 * zlib and written as Base64. On the way in each member is looked up, type-checked and copied, the
 * texels take the reverse path, and the finished piece goes through the same check as on the way
 * out. Broken limits are reported through one helper that throws, and no state is kept between
 * calls.
 */
#include "showroom/PieceFile.h"

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace turnery {

namespace {

// A character's position is its 6-bit value. Base64Decode works the values out by ranges instead
// of using this table, so the two must agree.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

[[noreturn]] void Fail(const std::string& why) { throw PieceFile::Error("piece file: " + why); }

// The limits shared by both directions: Encode calls it before anything is written, Decode as its
// last step. The id is not looked at, as the text does not carry it.
void CheckPiece(const Piece& piece) {
    if (piece.level < 1 || piece.level > PieceFile::kMaxLevel) Fail("level out of range");
    if (!std::isfinite(piece.accuracy) || piece.accuracy < 0.0f || piece.accuracy > 1.0f) {
        Fail("accuracy is not a number from 0 to 1");
    }
    if (piece.speciesId < 0 || piece.speciesId > PieceFile::kMaxSpecies) {
        Fail("species out of range");
    }
    if (piece.date.size() > PieceFile::kMaxDateLength) Fail("date too long");
    if (piece.profile.size() < 2) Fail("profile has fewer than 2 points");
    if (piece.profile.size() > PieceFile::kMaxProfilePoints) Fail("profile has too many points");
    for (const Vector2& p : piece.profile) {
        // The finite test is needed beside the bounds, because a NaN compares false with every
        // limit and would slip through. x may lie on either side of zero, but y is a radius and
        // may not be negative.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::abs(p.x) > PieceFile::kMaxCoordinate ||
            p.y < 0.0f || p.y > PieceFile::kMaxCoordinate) {
            Fail("profile point out of range");
        }
    }
    const PiecePaint& paint = piece.paint;
    // Only 0 × 0 counts as unpainted; a size such as 0 × 5 fails below because one side is under
    // 1.
    const bool none = paint.width == 0 && paint.height == 0;
    if (!none && (paint.width < 1 || paint.height < 1 || paint.width > PieceFile::kMaxPaintSide ||
                  paint.height > PieceFile::kMaxPaintSide)) {
        Fail("paint size out of range");
    }
    // Also covers the unpainted case: 0 × 0 gives 0, so the texel array must then be empty.
    if (paint.rgba.size() != static_cast<std::size_t>(paint.width) * paint.height * 4) {
        Fail("paint texels do not match its size");
    }
}

// Reads a required whole number that fits an int. A number written with a fraction, such as 3.0,
// is parsed as floating point and refused.
int IntegerMember(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_number_integer()) Fail(std::string("no integer \"") + name + "\"");
    // Large unsigned values are caught before the signed read: 18446744073709551615 would
    // otherwise come out as -1 and pass the range test below.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) {
        Fail(std::string("\"") + name + "\" out of range");
    }
    const std::int64_t value = it->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) Fail(std::string("\"") + name + "\" out of range");
    return static_cast<int>(value);
}

}  // namespace

std::string PieceFile::Base64Encode(std::string_view bytes) {
    std::string out;
    // Each started group of 3 bytes takes 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts stop a negative char from spreading its sign over the upper bits. "Man" is 77,
        // 97, 110, which splits into 19, 22, 5, 46 and gives "TWFu".
        const std::uint32_t v = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8) |
                                std::uint8_t(bytes[i + 2]);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left, placed at the top of the 24 bits as in a full group. "M"
        // gives 19 and 16, so "TQ=="; "Ma" gives "TWE=".
        std::uint32_t v = std::uint8_t(bytes[i]) << 16;
        if (rest == 2) v |= std::uint8_t(bytes[i + 1]) << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string PieceFile::Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) Fail("base64 length is not a multiple of 4");
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        // Padding is accepted only in the last group and only as its third or fourth character.
        const bool last = i + 4 == text.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            // Once a '=' has been seen nothing else may follow, so "TQ=A" fails.
            if (pad > 0 || (v[k] = value(c)) < 0) Fail("bad base64 text");
        }
        // Four 6-bit values make 24 bits, and each '=' takes one byte off the output. "TQ==" gives
        // 19, 16, 0, 0 with two pads, so only the top byte, 77 or "M", is written.
        const std::uint32_t bits = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out += static_cast<char>(bits >> 16);
        if (pad < 2) out += static_cast<char>((bits >> 8) & 255);
        if (pad < 1) out += static_cast<char>(bits & 255);
    }
    return out;
}

std::string PieceFile::Encode(const Piece& piece) {
    CheckPiece(piece);
    // The ordered variant keeps members in the order they are assigned, so the text has a fixed
    // layout.
    nlohmann::ordered_json file;
    file["format"] = kFormat;
    file["version"] = kVersion;
    file["level"] = piece.level;
    // The float is widened to a double and written with enough digits to read back exactly, so
    // Decode narrows it to the same float.
    file["accuracy"] = piece.accuracy;
    file["passed"] = piece.passed;
    file["date"] = piece.date;
    file["species"] = piece.speciesId;
    nlohmann::ordered_json profile = nlohmann::ordered_json::array();
    for (const Vector2& p : piece.profile) profile.push_back({p.x, p.y});
    file["profile"] = std::move(profile);
    nlohmann::ordered_json paint = {{"width", piece.paint.width}, {"height", piece.paint.height}};
    if (!piece.paint.Empty()) {
        // size goes in as the buffer's capacity and comes back as the bytes written. The resize
        // after the call cuts off the unused tail, which would otherwise be encoded too.
        uLongf size = compressBound(static_cast<uLong>(piece.paint.rgba.size()));
        std::string packed(size, '\0');
        if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, piece.paint.rgba.data(),
                      static_cast<uLong>(piece.paint.rgba.size()), Z_BEST_COMPRESSION) != Z_OK) {
            Fail("the paint could not be compressed");
        }
        packed.resize(size);
        paint["rgba"] = Base64Encode(packed);
    }
    file["paint"] = std::move(paint);
    return file.dump() + "\n";
}

Piece PieceFile::Decode(std::string_view text) {
    if (text.size() > kMaxFileBytes) Fail("larger than " + std::to_string(kMaxFileBytes) + " bytes");
    // The false makes a syntax error come back as a discarded value instead of the library's own
    // exception, so it can be reported as an Error.
    const nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
    if (file.is_discarded()) Fail("not JSON");
    if (!file.is_object()) Fail("not a JSON object");
    const auto format = file.find("format");
    if (format == file.end() || !format->is_string() || *format != kFormat) {
        Fail("not a piece (no \"format\": \"" + std::string(kFormat) + "\")");
    }
    // Tested before the other members, so a text of another version is reported as that and not as
    // a missing member.
    if (IntegerMember(file, "version") != kVersion) Fail("unknown version");

    Piece piece;
    piece.level = IntegerMember(file, "level");
    piece.speciesId = IntegerMember(file, "species");
    const auto accuracy = file.find("accuracy");
    if (accuracy == file.end() || !accuracy->is_number()) Fail("no number \"accuracy\"");
    // Checked as read, before it is narrowed to a float.
    const double accuracyValue = accuracy->get<double>();
    // Written as a negation so that a NaN fails too. Narrowing first would let 1.00000001 round to
    // 1.0f and pass.
    if (!(accuracyValue >= 0.0 && accuracyValue <= 1.0)) Fail("accuracy is not a number from 0 to 1");
    piece.accuracy = static_cast<float>(accuracyValue);
    const auto passed = file.find("passed");
    if (passed == file.end() || !passed->is_boolean()) Fail("no boolean \"passed\"");
    piece.passed = passed->get<bool>();
    const auto date = file.find("date");
    if (date == file.end() || !date->is_string()) Fail("no text \"date\"");
    if (date->get_ref<const std::string&>().size() > kMaxDateLength) Fail("date too long");
    piece.date = date->get<std::string>();

    const auto profile = file.find("profile");
    if (profile == file.end() || !profile->is_array()) Fail("no array \"profile\"");
    // Bounded before the reserve, so the allocation cannot grow past the limit on points.
    if (profile->size() > kMaxProfilePoints) Fail("profile has too many points");
    piece.profile.reserve(profile->size());
    for (const nlohmann::json& point : *profile) {
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() ||
            !point[1].is_number()) {
            Fail("a profile point is not [x, r]");
        }
        const double x = point[0].get<double>();
        const double r = point[1].get<double>();
        // Compared as doubles for the same reason as the accuracy: 100000.001 would round to the
        // limit itself as a float.
        if (!std::isfinite(x) || !std::isfinite(r) || std::abs(x) > kMaxCoordinate || r < 0.0 ||
            r > kMaxCoordinate) {
            Fail("profile point out of range");
        }
        piece.profile.emplace_back(static_cast<float>(x), static_cast<float>(r));
    }

    const auto paint = file.find("paint");
    if (paint == file.end() || !paint->is_object()) Fail("no object \"paint\"");
    const int width = IntegerMember(*paint, "width");
    const int height = IntegerMember(*paint, "height");
    // A 0 × 0 paint leaves the piece's default empty paint, and an "rgba" beside it is not looked
    // at.
    if (!(width == 0 && height == 0)) {
        if (width < 1 || height < 1 || width > kMaxPaintSide || height > kMaxPaintSide) {
            Fail("paint size out of range");
        }
        const auto rgba = paint->find("rgba");
        if (rgba == paint->end() || !rgba->is_string()) Fail("paint has no texels");
        const std::string packed = Base64Decode(rgba->get_ref<const std::string&>());
        const std::size_t expected = static_cast<std::size_t>(width) * height * 4;
        // One byte of room beyond the expected size, so that texels that inflate to more show.
        std::vector<std::uint8_t> texels(expected + 1);
        uLongf size = static_cast<uLongf>(texels.size());
        const int result = uncompress(texels.data(), &size,
                                      reinterpret_cast<const Bytef*>(packed.data()),
                                      static_cast<uLong>(packed.size()));
        // A stream that is too long either fills the spare byte, making size expected + 1, or runs
        // out of room and returns an error; one that is too short leaves size below expected.
        if (result != Z_OK || size != expected) {
            Fail("paint texels do not inflate to its size");
        }
        texels.resize(expected);
        piece.paint = {width, height, std::move(texels)};
    }
    // The ranges of level and species are tested only here; IntegerMember has merely made sure
    // that they fit an int.
    CheckPiece(piece);
    return piece;
}

}  // namespace turnery
