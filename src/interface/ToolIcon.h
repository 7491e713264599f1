#pragma once
// WholePicture: the sprite a tool button's icon shows for a picture id of the tool tables.

#include <string_view>

#include "platform/ui/Sprite.h"

namespace turnery {

class Engine;

/// The whole picture registered under `textureId` in the engine's TextureRegistry, from
/// texel (0, 0) over its width and height, pivot at its centre. Throws std::out_of_range
/// naming the id when no picture is registered under it.
ui::Sprite WholePicture(Engine& engine, std::string_view textureId);

}  // namespace turnery
