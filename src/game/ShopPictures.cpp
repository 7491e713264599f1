/*
 * Paints the shop's pictures pixel by pixel and files them in the texture registry under the ids
 * that cards later ask for. Wood swatches are computed from the species' ring, colour, figure and
 * sheen values with repeatable noise, while the card and the colour discs are simple shapes on a
 * canvas. RegisterAll has to run before a card looks its picture up, and its id strings must stay
 * in step with those PictureId returns.
 */
#include "game/ShopPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/PictureCanvas.h"
#include "game/ToolPictures.h"
#include "platform/ui/TextureRegistry.h"

namespace turnery {

namespace {

// Keeps the fraction of a large sine product, so the same cell corner gives the same value between
// 0 and 1 on each call. Noise relies on that repeatability for neighbouring cells to meet without
// seams.
float Hash(float x, float y) {
    const float h = std::sin(x * 127.1f + y * 311.7f) * 43758.5453f;
    return h - std::floor(h);
}

/// Smooth value noise over a grid of unit cells.
float Noise(float x, float y) {
    const float ix = std::floor(x);
    const float iy = std::floor(y);
    float fx = x - ix;
    float fy = y - iy;
    // Eases the weights so their slope is zero at cell borders; plain linear weights would show
    // the grid as creases.
    fx = fx * fx * (3.0f - 2.0f * fx);
    fy = fy * fy * (3.0f - 2.0f * fy);
    const float a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1),
                d = Hash(ix + 1, iy + 1);
    // Bilinear blend of the four corners: with both weights 0 it gives a, and with both 1 the
    // terms cancel down to d.
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

std::uint8_t Byte(float v) {
    // Clamps first, because the fibre and sheen steps can push a channel above 1, which would wrap
    // in a byte. For example, 0.5 becomes 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

std::shared_ptr<Texture> CardBackground(const std::string& id) {
    PictureCanvas c(128, 128);
    c.Fill([](Vector2 p) { return PictureCanvas::RoundedBox(p, {64, 64}, {62, 62}, 22.0f); },
           Color(1.0f));
    return c.ToTexture(id);
}

std::shared_ptr<Texture> ColourDiscs(const ColourSet& set, const std::string& id) {
    const int n = static_cast<int>(set.colours.size());
    PictureCanvas c(256, 128);
    // Spreads the centres over 150 pixels: four colours give a step of 50 and centres at 53, 103,
    // 153 and 203. The guard avoids dividing by zero for a single colour.
    const float step = n > 1 ? 150.0f / static_cast<float>(n - 1) : 0.0f;
    for (int i = 0; i < n; ++i) {
        const Vector2 centre(53.0f + step * static_cast<float>(i), 64.0f);
        // The dark disc is 4 pixels larger than the coloured one drawn over it, leaving a rim that
        // separates a disc from the one it overlaps.
        c.Fill([&](Vector2 p) { return PictureCanvas::Circle(p, centre, 44.0f); },
               Color(0.1f, 0.07f, 0.05f, 0.6f), 3.0f);
        c.Fill([&](Vector2 p) { return PictureCanvas::Circle(p, centre, 40.0f); },
               set.colours[static_cast<std::size_t>(i)].color);
    }
    return c.ToTexture(id);
}

}  // namespace

std::shared_ptr<Texture> ShopPictures::WoodSwatch(const WoodSpecies& wood, int width, int height) {
    // A board cut along the grain: rings as long bands across it, bent by noise, with fine
    // fibres, the figure's flecks and a soft highlight for the sheen, so a swatch looks like
    // the wood the workpiece shader draws.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // The height spans 60 wood units at any resolution, so a larger swatch shows finer detail
    // rather than more rings. At 192 by 96 a pixel is 0.625 units and the width covers 120.
    const float unitsPerPixel = 60.0f / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float sx = static_cast<float>(x) * unitsPerPixel;
            const float sy = static_cast<float>(y) * unitsPerPixel;
            const float radius = sy + 30.0f + Noise(sx * 0.03f, sy * 0.05f) * 6.6f +
                                 Noise(sx * 0.13f, sy * 0.5f) * 0.75f;
            // Position within the current ring, from 0 to 1. A radius of 47 at 0.1 rings per unit
            // gives 4.7, so 0.7 of the way through the fifth ring.
            const float ring = radius * wood.ringsPerUnit - std::floor(radius * wood.ringsPerUnit);
            auto smooth = [](float a, float b, float v) {
                const float t = std::clamp((v - a) / (b - a), 0.0f, 1.0f);
                return t * t * (3.0f - 2.0f * t);
            };
            // Late wood fades in from 0.62 to 0.78 and out again from 0.9 to 1, so the colour is
            // back to early wood where the ring value wraps to 0. At 0.7 the mix is one half.
            const float late = smooth(0.62f, 0.78f, ring) * (1.0f - smooth(0.9f, 1.0f, ring));
            Color colour = glm::mix(wood.earlyWood, wood.lateWood, late);
            // Noise changes about 13 times faster down the board than along it, which stretches
            // the spots into fibres.
            const float fibre = Noise(sx * 0.23f, sy * 3.0f);
            colour *= 0.9f + 0.16f * fibre;
            const float ray = smooth(0.68f, 0.86f, Noise(sx * 0.09f, sy * 1.6f)) * wood.figure;
            colour = glm::mix(colour, wood.earlyWood * 1.12f, ray * 0.7f);
            const float v = static_cast<float>(y) / static_cast<float>(height) - 0.7f;
            colour += Color(1.0f) * (0.05f + 0.25f * wood.sheen) * std::exp(-v * v * 40.0f);
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            rgba[i] = Byte(colour.r);
            rgba[i + 1] = Byte(colour.g);
            rgba[i + 2] = Byte(colour.b);
            // Fixed at opaque, since the colour arithmetic above also changes the alpha channel.
            rgba[i + 3] = 255;
        }
    }
    return Texture::FromPixels(width, height, std::move(rgba), "shop:wood/" + wood.id);
}

// Wood and colour ids are built from the item's id, so that id must already carry the "wood/" or
// "colours/" part that RegisterAll uses. For chisels and decals, item.index must be a valid
// position in that section's own list, and a decal set needs at least one decal.
std::string ShopPictures::PictureId(const ShopCatalogue& catalogue, const ShopItem& item) {
    switch (item.section) {
        case ShopSection::Woods: return "shop:" + item.id;
        case ShopSection::Chisels:
            return catalogue.Chisels()[static_cast<std::size_t>(item.index)].info.buttonTextureId;
        case ShopSection::Colours: return "shop:" + item.id;
        case ShopSection::Decals:
            return catalogue.DecalSets()[static_cast<std::size_t>(item.index)]
                .decals.front()
                .textureId;
    }
    return "shop:card";
}

void ShopPictures::RegisterAll(ui::TextureRegistry& registry, const ShopCatalogue& catalogue) {
    // The button picture stands for the whole tool set: if it is present, the tool pictures are
    // taken as registered.
    if (!registry.Contains("ui:button")) ToolPictures::RegisterAll(registry);
    registry.Register("shop:card", CardBackground("shop:card"));
    for (const WoodSpecies& wood : catalogue.Woods()) {
        registry.Register("shop:wood/" + wood.id, WoodSwatch(wood, 192, 96));
    }
    for (const ColourSet& set : catalogue.ColourSets()) {
        registry.Register("shop:colours/" + set.id, ColourDiscs(set, "shop:colours/" + set.id));
    }
}

}  // namespace turnery
