#pragma once
// ColorInfo: one brush colour the player can pick while colour painting.

#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace turnery {

struct ColorInfo {
    /// The colour's name, used for lookups.
    std::string name;
    /// The brush colour, RGBA 0 to 1; opaque white in a newly made entry.
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    /// Reads {"name": non-empty string, "color": [r, g, b] or [r, g, b, a]}; alpha defaults
    /// to 1. Throws Assets::Error naming the file and member otherwise.
    static ColorInfo FromJson(const Assets::Value& value);
};

}  // namespace turnery
