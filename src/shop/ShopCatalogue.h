#pragma once
// ShopCatalogue: everything the shop sells, in the order its sections show it.
//
//   ShopCatalogue catalogue = ShopCatalogue::Load();        // woods + "Shop/Catalogue"
//   const ShopItem* walnut = catalogue.Find("wood/Walnut");
//
// Four sections: the wood species (WoodSpecies, one asset each, cheapest first), then the
// chisels, colour sets and decal sets of the catalogue asset "Shop/Catalogue":
//   {"chisels":    [{"id", "price", + a chisel table entry: "name", "buttonTexture",
//                    "chiselTemplate", "chiselOutline"}, …],
//    "colourSets": [{"id", "name", "price", "colours": [colour table entry, …]}, …],
//    "decalSets":  [{"id", "name", "price", "decals":  [decal table entry, …]}, …]}
// An item's id is its section's prefix and its own id: "wood/Walnut", "chisel/RoughingGouge",
// "colours/Metallic", "decals/Patterns". Ids are unique; the cheapest wood is free (price 0)
// and owned by every player from the start. The free tools of the play tables are not sold.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "play/ChiselInfo.h"
#include "play/ColorInfo.h"
#include "play/DecalInfo.h"
#include "shop/WoodSpecies.h"

namespace turnery {

enum class ShopSection { Woods, Chisels, Colours, Decals };

/// One thing the shop sells.
struct ShopItem {
    /// Unique id, section prefix included ("wood/Walnut").
    std::string id;
    ShopSection section = ShopSection::Woods;
    /// Shown on its card and in the question before a purchase.
    std::string name;
    /// Dollars.
    int price = 0;
    /// Index into the section's own list (woods, chisels, colourSets or decalSets).
    int index = 0;
};

/// A colour set: colours that join the painting row once bought.
struct ColourSet {
    std::string id;
    std::string name;
    int price = 0;
    std::vector<ColorInfo> colours;
};

/// A decal set: pictures that join the decal row once bought.
struct DecalSet {
    std::string id;
    std::string name;
    int price = 0;
    std::vector<DecalInfo> decals;
};

/// A chisel that joins the carving row once bought.
struct ShopChisel {
    std::string id;
    int price = 0;
    ChiselInfo info;
};

class ShopCatalogue {
  public:
    /// Asset path of the catalogue of tools.
    static constexpr const char* kAssetPath = "Shop/Catalogue";

    /// A catalogue of these woods (cheapest first, the first free) and the tools of
    /// `tools` (the catalogue asset's JSON form; none sells no tools). Throws Assets::Error
    /// naming the file for a malformed catalogue, and std::invalid_argument when there is no
    /// wood, the cheapest wood is not free or two items share an id.
    ShopCatalogue(std::vector<WoodSpecies> woods, const std::optional<Assets::Value>& tools);

    /// Every wood of assets/Woods and the tools of the catalogue asset. Throws as above.
    static ShopCatalogue Load();

    /// Every item: woods, chisels, colour sets, decal sets, each in authored order.
    const std::vector<ShopItem>& Items() const { return items_; }
    /// The item `id`, or none.
    const ShopItem* Find(std::string_view id) const;

    const std::vector<WoodSpecies>& Woods() const { return woods_; }
    const std::vector<ShopChisel>& Chisels() const { return chisels_; }
    const std::vector<ColourSet>& ColourSets() const { return colourSets_; }
    const std::vector<DecalSet>& DecalSets() const { return decalSets_; }

    /// The wood every player owns from the start (the cheapest).
    const WoodSpecies& FirstWood() const { return woods_.front(); }
    /// The wood `id` ("wood/Walnut" or "Walnut"), or none.
    const WoodSpecies* FindWood(std::string_view id) const;

    /// Item id of a wood species.
    static std::string WoodItemId(const WoodSpecies& wood) { return "wood/" + wood.id; }
    /// Title of a section, as the shop shows it.
    static const char* SectionTitle(ShopSection section);

  private:
    void AddItem(ShopItem item);

    std::vector<WoodSpecies> woods_;
    std::vector<ShopChisel> chisels_;
    std::vector<ColourSet> colourSets_;
    std::vector<DecalSet> decalSets_;
    std::vector<ShopItem> items_;
};

}  // namespace turnery
