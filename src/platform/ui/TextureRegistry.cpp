/*
 * Keeps shared textures in a map by id, on a component that Of finds in the engine or creates at
 * first use.
 */
#include "platform/ui/TextureRegistry.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/render/Texture.h"

namespace turnery::ui {

TextureRegistry& TextureRegistry::Of(Engine& engine) {
    if (TextureRegistry* found = engine.FindObjectOfType<TextureRegistry>()) return *found;
    GameObject& object = engine.CreateObject("TextureRegistry");
    object.SetKeepAcrossLoads(true);
    return object.AddComponent<TextureRegistry>();
}

void TextureRegistry::Register(const std::string& id, std::shared_ptr<Texture> texture) {
    if (id.empty()) throw std::invalid_argument("TextureRegistry::Register: the id is empty");
    if (!texture) {
        throw std::invalid_argument("TextureRegistry::Register: no texture for '" + id + "'");
    }
    // Replacing an id changes later lookups only; holders of the earlier shared pointer keep that
    // texture.
    textures_[id] = std::move(texture);
}

std::shared_ptr<Texture> TextureRegistry::Find(std::string_view id) const {
    // The map's transparent comparison lets a string_view be searched without building a string.
    const auto it = textures_.find(id);
    // Register refuses null textures, so a null result always means an unknown id; Contains and
    // Require rely on that.
    return it == textures_.end() ? nullptr : it->second;
}

std::shared_ptr<Texture> TextureRegistry::Require(std::string_view id) const {
    std::shared_ptr<Texture> texture = Find(id);
    if (!texture) {
        throw std::out_of_range("No texture is registered as '" + std::string(id) + "'");
    }
    return texture;
}

std::vector<std::string> TextureRegistry::Ids() const {
    std::vector<std::string> ids;
    ids.reserve(textures_.size());
    // The map iterates in key order, which is what sorts the result.
    for (const auto& [id, texture] : textures_) ids.push_back(id);
    return ids;
}

}  // namespace turnery::ui
