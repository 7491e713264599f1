#pragma once
// BackgroundFitCamera: places and sizes the background quad, once at creation, so that it
// covers the main camera's view at distanceToCamera.
//
// The quad is a unit square in its local x and y facing the camera; its rotation is left as
// authored. Later changes of the camera or the screen are not followed.

#include "platform/core/Component.h"

namespace turnery {

class Camera;

class BackgroundFitCamera : public Component {
  public:
    /// Distance from the camera at which the quad stands, scene units. Authored.
    float distanceToCamera = 40.0f;

    /// Fits the quad to `camera`: world position = the camera's local position plus
    /// distanceToCamera along its forward direction; local scale = the view rectangle's width
    /// and height at that distance, and 1.
    void FitTo(const Camera& camera);

  protected:
    /// Fits the quad to the main camera. Throws std::logic_error naming the object when the
    /// scene has no main camera.
    void OnCreate() override;
};

}  // namespace turnery
