#pragma once
// Piece: one finished piece as the player left it at its judgement, as the showroom keeps it.
//
//   Piece piece;
//   piece.profile = controller.Points() relative to the lathe's origin;   // (x, r), r >= 0
//   piece.paint = PiecePaint::Downscale(paintTexture.ReadPixels(), 128);
//   piece.level = 3; piece.accuracy = 0.82f; piece.passed = true;
//
// The profile is the turned outline from the left end to the right end: x along the lathe
// axis and r the distance from it, scene units (one unit is one millimetre of the solid). The
// solid is that outline revolved about the axis and closed by flat discs at both ends. The
// paint is the paint texture in the lathe mesh's layout, downscaled, rows from the bottom.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace turnery {

struct PiecePaint {
    /// Size in texels; 0 × 0 for an unpainted piece.
    int width = 0;
    int height = 0;
    /// width × height × 4 bytes, RGBA, row 0 at the bottom.
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width == 0 || height == 0; }
};

struct Piece {
    /// The file's name without its folder ("piece-000012.json"); empty until stored.
    std::string id;
    /// Level the piece was carved on, from 1.
    int level = 1;
    /// Accuracy at the judgement, 0 … 1.
    float accuracy = 0.0f;
    /// The judgement: true when the level was passed.
    bool passed = false;
    /// When it was judged: UTC, ISO 8601 ("2027-01-03T04:22:00Z").
    std::string date;
    /// The wood: index into the species list, 0 the first (and only, until more are sold).
    int speciesId = 0;
    /// The outline, (x, r) in scene units, left end first.
    std::vector<Vector2> profile;
    /// The paint, downscaled.
    PiecePaint paint;
};

}  // namespace turnery
