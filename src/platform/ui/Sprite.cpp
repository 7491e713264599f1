/*
 * Turns a sprite's rectangle into texels and then into texture coordinates; UvRect builds on
 * TexelRect, so both treat an empty rectangle as the whole texture.
 */
#include "platform/ui/Sprite.h"

namespace turnery::ui {

ScreenRect Sprite::TexelRect() const {
    if (!texture) return {};
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) {
        return {Vector2(0.0f), Vector2(static_cast<float>(texture->Width()),
                                       static_cast<float>(texture->Height()))};
    }
    return rect;
}

ScreenRect Sprite::UvRect() const {
    if (!texture) return {Vector2(0.0f), Vector2(1.0f)};
    const Vector2 size(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    const ScreenRect texels = TexelRect();
    // In a texture 256 texels wide, a rectangle from 64 with width 64 gives 0.25 for both.
    return {texels.min / size, texels.size / size};
}

}  // namespace turnery::ui
