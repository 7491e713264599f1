#pragma once
// PieceFile: a Piece as the text of its file, and back.
//
//   std::string text = PieceFile::Encode(piece);
//   Piece again = PieceFile::Decode(text);          // throws PieceFile::Error saying why
//
// The file is a JSON object:
//   {"format": "turnery-piece", "version": 1, "level": 3, "accuracy": 0.82, "passed": true,
//    "date": "2027-01-03T04:22:00Z", "species": 0, "profile": [[x, r], ...],
//    "paint": {"width": 128, "height": 128, "rgba": "<base64 of the zlib-compressed texels>"}}
// An unpainted piece has a paint of 0 × 0 and no "rgba". Decode takes nothing on trust: the
// size of the text, of the profile and of the paint are bounded before anything is made of
// them, every number must be finite and in range, and the texels must inflate to exactly
// width × height × 4 bytes. The id is not part of the text (it is the file's name).

#include <stdexcept>
#include <string>
#include <string_view>

#include "showroom/Piece.h"

namespace turnery {

class PieceFile {
  public:
    /// A text that is not a piece file, or a piece that cannot be written.
    class Error : public std::runtime_error {
      public:
        explicit Error(const std::string& message) : std::runtime_error(message) {}
    };

    /// The value of "format".
    static constexpr const char* kFormat = "turnery-piece";
    static constexpr int kVersion = 1;
    /// Largest file read, bytes.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    /// Most profile points.
    static constexpr std::size_t kMaxProfilePoints = 20000;
    /// Largest paint side, texels.
    static constexpr int kMaxPaintSide = 256;
    /// Largest coordinate of a profile point, scene units.
    static constexpr float kMaxCoordinate = 100000.0f;
    /// Highest level and species id accepted.
    static constexpr int kMaxLevel = 1000000;
    static constexpr int kMaxSpecies = 1000;
    /// Longest date text.
    static constexpr std::size_t kMaxDateLength = 64;

    /// The file's text. Throws Error when the piece breaks the limits Decode checks (so that
    /// whatever is written can be read back).
    static std::string Encode(const Piece& piece);
    /// The piece a text holds, its id empty. Throws Error saying what is wrong.
    static Piece Decode(std::string_view text);

    /// Base64 (RFC 4648, with padding) of bytes, and back; Decode throws Error on a bad text.
    static std::string Base64Encode(std::string_view bytes);
    static std::string Base64Decode(std::string_view text);
};

}  // namespace turnery
