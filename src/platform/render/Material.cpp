/*
 * Stores and finds a material's properties by name, and hands the whole material to the current
 * device when its pass is activated.
 */
#include "platform/render/Material.h"

#include "platform/render/GraphicsDevice.h"

namespace turnery {

namespace {
// Returns a copy, and an empty optional for an absent name, so a stored zero stays distinct from
// an unset property.
template <typename Map>
auto Lookup(const Map& map, const std::string& name) -> std::optional<typename Map::mapped_type> {
    auto it = map.find(name);
    if (it == map.end()) return std::nullopt;
    return it->second;
}
}  // namespace

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    // A null texture is stored as an entry too; GetTexture then returns null just as for an unset
    // name.
    textures_[name] = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

std::optional<Matrix4> Material::GetMatrix(const std::string& name) const {
    return Lookup(matrices_, name);
}
std::optional<Vector4> Material::GetVector(const std::string& name) const {
    return Lookup(vectors_, name);
}
std::optional<Color> Material::GetColor(const std::string& name) const {
    return Lookup(colors_, name);
}
std::optional<float> Material::GetFloat(const std::string& name) const {
    return Lookup(floats_, name);
}

bool Material::SetPass(int pass) const {
    return GraphicsDevice::Require("Material::SetPass").ActivatePass(*this, pass);
}

}  // namespace turnery
