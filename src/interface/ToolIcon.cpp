/*
 * Builds a sprite that covers a whole registered texture.
 */
#include "interface/ToolIcon.h"

#include "platform/ui/TextureRegistry.h"

namespace turnery {

ui::Sprite WholePicture(Engine& engine, std::string_view textureId) {
    std::shared_ptr<Texture> texture = ui::TextureRegistry::Of(engine).Require(textureId);
    // The size is taken first because the next line moves `texture` away, leaving it null.
    const Vector2 size(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    return ui::Sprite{std::move(texture), ScreenRect{Vector2(0.0f), size}, Vector2(0.5f)};
}

}  // namespace turnery
