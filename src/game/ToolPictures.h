#pragma once
// ToolPictures: every picture the interface shows, generated at start, under its texture id.
//
//   for (auto& [id, texture] : ToolPictures::Make()) ...     // "chisel:skew", "decal:star", …
//   ToolPictures::RegisterAll(registry);                       // registry.Register(id, texture)
//
// Ids:
//   chisel:<…>   the chisel table's button textures (Tables/Chisels), each an icon drawn from
//                the entry's outline asset (ChiselIcon)
//   decal:<…>    decal pictures, transparent around the motif: gallery, star, heart, ring,
//                leaf, wave, flower, stripes, checker; the decal table's ids must be among them
//   ui:swatch    a white disc with a soft edge; a colour button tints it with its colour
//   ui:button    a white rounded rectangle (180 × 140) for tinted button backgrounds
//   ui:next, ui:reset        white arrow and circular arrow icons
//   ui:home      a white house, the way home
//   ui:bar-frame, ui:bar-fill  the accuracy bar's white frame (a rim, hollow) and fill
//
// A table that names a chisel outline that does not exist, or a decal id that no picture here
// draws, is a std::runtime_error naming the table and the id; a missing table adds nothing.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/Texture.h"

namespace turnery {

class ToolPictures {
  public:
    /// One picture and the id it is found by.
    using Entry = std::pair<std::string, std::shared_ptr<Texture>>;

    /// How to paint one picture: its id and the painter, called with the id.
    struct Recipe {
        std::string id;
        std::function<std::shared_ptr<Texture>(const std::string&)> paint;
    };
    /// The recipe of every picture of Make(), in its order; reads the tables (and throws as
    /// Make does) but paints nothing.
    static std::vector<Recipe> Recipes();
    /// Every picture: the chisel table's icons, all decals, then the interface pictures.
    static std::vector<Entry> Make();

    /// The decal picture `id` ("decal:star"), or none when no decal of that id is drawn.
    static std::shared_ptr<Texture> MakeDecal(const std::string& id);
    /// Every decal id drawn here, in a fixed order.
    static const std::vector<std::string>& DecalIds();

    /// Registers every picture of Make() with `registry.Register(id, texture)`.
    template <class Registry>
    static void RegisterAll(Registry& registry) {
        for (auto& [id, texture] : Make()) registry.Register(id, std::move(texture));
    }
    /// Paints and registers only the pictures `registry` does not hold yet: the registry
    /// outlives scenes, so a level start after the first paints nothing.
    template <class Registry>
    static void RegisterMissing(Registry& registry) {
        for (const Recipe& recipe : Recipes()) {
            if (!registry.Contains(recipe.id)) registry.Register(recipe.id, recipe.paint(recipe.id));
        }
    }
};

}  // namespace turnery
