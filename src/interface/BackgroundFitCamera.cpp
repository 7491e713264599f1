/*
 * Places and scales its object once, at creation, to fill the main camera's view at a set
 * distance. A later change of the camera's field of view, aspect or position needs another FitTo.
 */
#include "interface/BackgroundFitCamera.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace turnery {

void BackgroundFitCamera::FitTo(const Camera& camera) {
    const float d = distanceToCamera;
    // Half the view's height at distance 1; the factor converts degrees to radians.
    const float h = std::tan(camera.fieldOfView * 0.5f * 0.017453292f);
    const float aspect = camera.Aspect();
    const Transform& eye = camera.transform();
    // The camera's local position, as the quad is placed relative to a camera at the root.
    transform().SetPosition(eye.LocalPosition() + d * eye.Forward());
    // For a quad of unit size: 60 degrees, distance 10 and aspect 0.5 give about 5.77 by 11.55.
    transform().SetLocalScale(Vector3(2.0f * d * h * aspect, 2.0f * d * h, 1.0f));
}

void BackgroundFitCamera::OnCreate() {
    const Camera* camera = Camera::Main(engine());
    if (camera == nullptr) {
        throw std::logic_error("BackgroundFitCamera on '" + gameObject().Name() +
                               "': the scene has no main camera");
    }
    FitTo(*camera);
}

}  // namespace turnery
