#pragma once
// ChiselInfo: one chisel the player can pick while carving.
//
// Pictures and templates are referenced by name: the renderer resolves buttonTextureId to a
// texture, the engine's template registry resolves chiselTemplateName to the chisel object to
// clone, and that template reads its outline from chiselOutlineAsset.

#include <string>

#include "platform/core/Assets.h"

namespace turnery {

struct ChiselInfo {
    /// The chisel's name, shown to the player and used for lookups.
    std::string name;
    /// Id of the picture on the chisel's button, for instance "chisel:round-nose".
    std::string buttonTextureId;
    /// Name of the object template to clone, for instance "Chisel/RoundNose"; it carries a
    /// TurningChisel.
    std::string chiselTemplateName;
    /// Asset path of the chisel's outline (a ChiselOutline), for instance "Chisels/RoundNose".
    std::string chiselOutlineAsset;

    /// Reads {"name", "buttonTexture", "chiselTemplate", "chiselOutline"}, all non-empty
    /// strings. Throws Assets::Error naming the file and member otherwise.
    static ChiselInfo FromJson(const Assets::Value& value);
};

}  // namespace turnery
