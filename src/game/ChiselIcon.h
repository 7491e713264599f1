#pragma once
// ChiselIcon: a chisel's button picture drawn from its own outline asset.
//
//   std::shared_ptr<Texture> icon = ChiselIcon::Make(*ChiselOutline::Load("Chisels/Skew"));
//
// The icon shows what the chisel object shows: the top ChiselTemplates::kBladeLength of the
// outline as steel and the handle below it, upright, on a transparent square. Every icon uses
// the same scale (the blade and handle's height fills the square less a margin), so a wider
// blade makes a wider icon and icons side by side compare as the tools do.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace turnery {

struct ChiselOutline;

class ChiselIcon {
  public:
    /// Side of an icon in pixels.
    static constexpr int kSize = 128;
    /// Transparent border left around the tool, pixels.
    static constexpr float kMargin = 8.0f;

    /// Where scene units land on the icon.
    struct Placement {
        /// Pixels per scene unit.
        float pixelsPerUnit = 1.0f;
        /// Scene point drawn at the icon's centre.
        Vector2 centre{0.0f};
        /// The pixel position of a scene point of the outline.
        Vector2 ToPixel(Vector2 scene) const {
            return (scene - centre) * pixelsPerUnit + Vector2(kSize * 0.5f);
        }
    };

    /// The blade and the handle below it, in scene units: {blade, handle}.
    static std::vector<std::vector<Vector2>> Parts(const ChiselOutline& outline);
    /// The placement Make uses for this outline.
    static Placement Place(const ChiselOutline& outline);
    /// The icon, kSize × kSize, named `name`.
    static std::shared_ptr<Texture> Make(const ChiselOutline& outline,
                                         const std::string& name = "chisel icon");
};

}  // namespace turnery
