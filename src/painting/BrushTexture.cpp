/*
 * Generates a square white brush texture whose alpha fades from an opaque core to the rim.
 * SoftRound checks its arguments, then asks SoftRoundAlpha for each texel's opacity by its
 * distance from the centre.
 */
#include "painting/BrushTexture.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace turnery {

float BrushTexture::SoftRoundAlpha(float radius, float hardness) {
    // Testing the core first also covers hardness 1: one of the two returns is taken, and the
    // division by 1 − hardness = 0 is never reached.
    if (radius <= hardness) return 1.0f;
    if (radius >= 1.0f) return 0.0f;
    const float t = (radius - hardness) / (1.0f - hardness);
    return 1.0f - t * t * (3.0f - 2.0f * t);  // smoothstep down to the rim
}

std::shared_ptr<Texture> BrushTexture::SoftRound(int size, float hardness) {
    // A single texel would make the radius below 0.5 − 0.5 = 0 and divide by it.
    if (size < 2) {
        throw std::invalid_argument("A brush needs at least 2 texels a side, not " +
                                    std::to_string(size));
    }
    // Written as a negated range so that NaN is rejected too.
    if (!(hardness >= 0.0f && hardness <= 1.0f)) {
        throw std::invalid_argument("A brush's hardness lies in 0 … 1, not " +
                                    std::to_string(hardness));
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    // Radius 1 at the centres of the edge texels, so the square's border is fully clear.
    const float half = static_cast<float>(size) * 0.5f;
    const float radius = half - 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // For size 4, half is 2 and radius 1.5, so x = 0 gives −1 and x = 3 gives 1.
            const float dx = (static_cast<float>(x) + 0.5f - half) / radius;
            const float dy = (static_cast<float>(y) + 0.5f - half) / radius;
            const float alpha = SoftRoundAlpha(std::sqrt(dx * dx + dy * dy), hardness);
            std::uint8_t* texel = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            texel[0] = texel[1] = texel[2] = 255;
            texel[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    auto texture = Texture::FromPixels(size, size, std::move(rgba), "soft round brush");
    // Clamping keeps bilinear filtering from blending in texels of the opposite edge.
    texture->wrap = TextureWrap::Clamp;
    texture->filter = TextureFilter::Bilinear;
    return texture;
}

}  // namespace turnery
