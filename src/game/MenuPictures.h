#pragma once
// MenuPictures: the pictures of the level-select menu, generated at start, under texture ids.
//
//   MenuPictures::RegisterAll(registry);   // registry.Register(id, texture) for each
//
// Ids:
//   menu:tile      a white rounded square (a level button's background, tinted)
//   menu:lock      a white padlock (shackle and body with a keyhole)
//   menu:star      a gold star with a light rim
//   menu:check     a white tick in a disc edge, for the won mark
//   menu:back      a white arrow pointing left (the next-page arrow is ToolPictures' ui:next)
//   menu:planks    vertical boards of a workshop wall, grey so a tint colours them
//   menu:disc      a white disc, the scene switch's cover

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/Texture.h"

namespace turnery {

class MenuPictures {
  public:
    /// One picture and the id it is found by.
    using Entry = std::pair<std::string, std::shared_ptr<Texture>>;

    /// Every picture of the menu.
    static std::vector<Entry> Make();
    /// The way home, white on clear (128 × 128): a roof over a body with a dark door. The
    /// menu's "menu:home", and the play interface's home button as well.
    static std::shared_ptr<Texture> HomeIcon(const std::string& id);

    /// Registers every picture of Make() with `registry.Register(id, texture)`.
    template <class Registry>
    static void RegisterAll(Registry& registry) {
        for (auto& [id, texture] : Make()) registry.Register(id, std::move(texture));
    }
};

}  // namespace turnery
