#pragma once
// Camera: a perspective view of the scene.
//
// Camera space follows the graphics convention (the camera looks along its −z), while the
// scene is left-handed and the camera object looks along its transform's +z; the
// world-to-camera matrix flips z between the two. The projection maps camera space to clip
// space with a vertical field of view in degrees. The screen is the engine's screen size in
// pixels, (0, 0) at the lower-left corner.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace turnery {

class Camera : public Component {
public:
    /// Vertical field of view, degrees.
    float fieldOfView = 60.0f;
    /// Near and far clipping distances in front of the camera, scene units.
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    /// Colour the view is cleared to before drawing.
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    /// Whether this is the scene's main camera.
    bool isMain = true;

    /// Width over height of the screen.
    float Aspect() const;
    Matrix4 ProjectionMatrix() const;
    Matrix4 WorldToCameraMatrix() const;

    /// Screen point (pixels, pixels, distance in front of the camera) to a world point.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// World point to (pixels, pixels, distance in front of the camera).
    Vector3 WorldToScreenPoint(const Vector3& world) const;

    /// The first active camera marked main in the engine, or none.
    static Camera* Main(const Engine& engine);
};

}  // namespace turnery
