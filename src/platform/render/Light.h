#pragma once
// Light: a directional light, shining along its object's +z axis.
//
// The renderer lights the scene with the first active Light: every shader that declares them
// receives _LightDirection (towards the light), _LightColor (colour × intensity) and
// _AmbientColor. Without a light, shaders receive a dim light from the camera's direction.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace turnery {

class Light : public Component {
  public:
    /// Colour of the light.
    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    /// Factor on `color`.
    float intensity = 1.0f;
    /// Light that reaches every surface regardless of direction.
    Color ambientColor{0.3f, 0.3f, 0.33f, 1.0f};

    /// World direction the light travels (its object's forward axis).
    Vector3 Direction() const { return transform().Forward(); }
};

}  // namespace turnery
