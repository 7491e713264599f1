#pragma once
// TextureRegistry: the engine's pictures by name, as the tool tables refer to them
// ("chisel:round-nose", "decal:star", ...).
//
// One registry per engine, on an object that survives scene loads (Of() finds or makes it).
// Whoever makes a picture registers it; the widgets that show one look it up.
//
//   TextureRegistry::Of(engine).Register("decal:star", starTexture);
//   image.sprite = Sprite::Whole(TextureRegistry::Of(engine).Require("decal:star"));

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace turnery {
class Engine;
class Texture;
}  // namespace turnery

namespace turnery::ui {

class TextureRegistry : public Component {
  public:
    /// The engine's registry, created (on an object kept across loads) when there is none.
    static TextureRegistry& Of(Engine& engine);

    /// Registers or replaces a picture under `id`. Throws std::invalid_argument for an empty
    /// id or a null texture.
    void Register(const std::string& id, std::shared_ptr<Texture> texture);
    /// The picture registered under `id`, or none.
    std::shared_ptr<Texture> Find(std::string_view id) const;
    /// The picture under `id`; throws std::out_of_range naming the id when there is none.
    std::shared_ptr<Texture> Require(std::string_view id) const;
    /// Whether `id` is registered.
    bool Contains(std::string_view id) const { return Find(id) != nullptr; }
    /// Every registered id, sorted.
    std::vector<std::string> Ids() const;

  private:
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

}  // namespace turnery::ui
