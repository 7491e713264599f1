/*
 * Converts between world space and screen pixels, taking the pose from the object's transform and
 * the screen size from the engine's input on each call. Both point conversions go through
 * WorldToCameraMatrix, so they agree on the z flip, and both measure depth along the viewing axis,
 * not along the ray to the point.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace turnery {

float Camera::Aspect() const {
    const Input& input = engine().GetInput();
    return input.ScreenHeight() > 0
               ? static_cast<float>(input.ScreenWidth()) / static_cast<float>(input.ScreenHeight())
               : 1.0f;
}

Matrix4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

Matrix4 Camera::WorldToCameraMatrix() const {
    // The camera's pose without scale, inverted, then z flipped into graphics camera space.
    Matrix4 pose = glm::mat4_cast(transform().Rotation());
    pose[3] = Vector4(transform().Position(), 1.0f);
    Matrix4 flipZ(1.0f);
    flipZ[2][2] = -1.0f;
    return flipZ * glm::inverse(pose);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Input& input = engine().GetInput();
    const float ndcX = 2.0f * screen.x / static_cast<float>(input.ScreenWidth()) - 1.0f;
    const float ndcY = 2.0f * screen.y / static_cast<float>(input.ScreenHeight()) - 1.0f;
    // Half the view's height at distance 1. On an 800 by 600 screen with a 60 degree view, the
    // point (800, 300, 10) has ndc (1, 0) and lands at camera x 10 * 0.577 * 1.333, about 7.7.
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float distance = screen.z;
    const Vector4 inCamera(ndcX * distance * tanHalf * Aspect(), ndcY * distance * tanHalf,
                           -distance, 1.0f);
    return Vector3(glm::inverse(WorldToCameraMatrix()) * inCamera);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Input& input = engine().GetInput();
    const Vector4 inCamera = WorldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * inCamera;
    // For this projection w equals the depth, so the point must not lie in the camera's own plane.
    // Behind the camera the returned depth is negative.
    const Vector2 ndc = Vector2(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(input.ScreenWidth()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(input.ScreenHeight()), -inCamera.z};
}

Camera* Camera::Main(const Engine& engine) {
    for (Camera* camera : engine.FindObjectsOfType<Camera>()) {
        if (camera->isMain) return camera;
    }
    return nullptr;
}

}  // namespace turnery
