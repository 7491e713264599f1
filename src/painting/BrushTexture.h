#pragma once
// BrushTexture: brush pictures made by our own code.
//
//   painter.brushTexture = BrushTexture::SoftRound(64, 0.6f);
//
// A soft round brush is white with an alpha that is 1 inside `hardness` of its radius and
// falls smoothly to 0 at the rim; the square's corners are fully transparent. It is clamped
// at its edges, so a lookup at the rim never reads the opposite side.

#include <memory>

#include "platform/render/Texture.h"

namespace turnery {

class BrushTexture {
  public:
    /// A soft round brush of `size` × `size` texels; `hardness` (0 … 1) is the fraction of the
    /// radius that is fully opaque. Throws std::invalid_argument for a size below 2 or a
    /// hardness outside 0 … 1.
    static std::shared_ptr<Texture> SoftRound(int size = 64, float hardness = 0.55f);
    /// The alpha of that brush at a distance from its centre, in radii (1 is the rim).
    static float SoftRoundAlpha(float radius, float hardness);
};

}  // namespace turnery
