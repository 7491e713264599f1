#pragma once
// Sprite: a rectangle of a texture that an Image draws.

#include <memory>

#include "platform/core/EventSystem.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace turnery::ui {

struct Sprite {
    /// The picture; none draws the image's tint as a flat rectangle. Shared with its owner.
    std::shared_ptr<Texture> texture;
    /// The part of the texture shown, texels from the texture's lower-left corner; a zero size
    /// means the whole texture.
    ScreenRect rect{};
    /// The sprite's own reference point as a fraction of `rect` (0.5, 0.5 is the centre);
    /// Image::SetNativeSize copies it to the object's pivot.
    Vector2 pivot{0.5f};

    /// The whole texture with its pivot in the centre.
    static Sprite Whole(std::shared_ptr<Texture> texture) {
        return Sprite{std::move(texture), ScreenRect{}, Vector2(0.5f)};
    }
    /// The texel rectangle shown: `rect`, or the whole texture when `rect` is empty; zero
    /// without a texture.
    ScreenRect TexelRect() const;
    /// The texel rectangle as texture coordinates 0…1 (lower-left and size).
    ScreenRect UvRect() const;
};

}  // namespace turnery::ui
