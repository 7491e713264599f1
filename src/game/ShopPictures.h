#pragma once
// ShopPictures: the pictures on the shop's cards, drawn by our own code.
//
//   ShopPictures::RegisterAll(registry, catalogue);
//
// Ids:
//   shop:wood/<Id>      a grain swatch of the species: its rings across a board, with figure
//   shop:colours/<Id>   the set's colours as a row of overlapping discs
//   shop:card           a white rounded card, tinted by the shop
// The chisels show their icons ("chisel:…", ToolPictures) and a decal set its first decal.

#include <memory>
#include <string>

#include "platform/render/Texture.h"
#include "shop/ShopCatalogue.h"

namespace turnery {

namespace ui {
class TextureRegistry;
}

class ShopPictures {
  public:
    /// A grain swatch of `wood`, `width` × `height` pixels.
    static std::shared_ptr<Texture> WoodSwatch(const WoodSpecies& wood, int width, int height);
    /// Id of the picture a card of `item` shows.
    static std::string PictureId(const ShopCatalogue& catalogue, const ShopItem& item);
    /// Registers the shop's pictures, and the tool pictures when they are not there yet.
    static void RegisterAll(ui::TextureRegistry& registry, const ShopCatalogue& catalogue);
};

}  // namespace turnery
