#pragma once
// DecalInfo: one decal picture the player can stamp while decal painting.
//
// The picture is referenced by id (for instance "decal:star", a picture our own code draws);
// the renderer resolves the id to a texture, used both on the button and as the brush.

#include <string>

#include "platform/core/Assets.h"

namespace turnery {

struct DecalInfo {
    /// The decal's name, used for lookups.
    std::string name;
    /// Id of the decal picture, for instance "decal:star".
    std::string textureId;

    /// Reads {"name", "texture"}, both non-empty strings. Throws Assets::Error naming the file
    /// and member otherwise.
    static DecalInfo FromJson(const Assets::Value& value);
};

}  // namespace turnery
