/*
 * Holds a view as turn, tilt and distance, and derives the transforms from them on request. Drag,
 * Pinch and Wheel change these within the limits and restart the idle timer, which Idle advances
 * until the piece turns by itself. The turn goes to the piece, while tilt and distance place the
 * camera.
 */
#include "showroom/OrbitCamera.h"

#include <algorithm>
#include <cmath>

namespace turnery {

OrbitCamera::OrbitCamera(const Settings& settings) : settings_(settings) {
    // Limits are put in order before Reset uses them, because std::clamp needs its low bound to be
    // no greater than its high one. The small floor keeps the camera off the origin.
    settings_.minDistance = std::max(settings_.minDistance, 1e-3f);
    settings_.maxDistance = std::max(settings_.maxDistance, settings_.minDistance);
    Reset();
}

void OrbitCamera::SetTurn(float degrees) {
    // fmod keeps the sign, so -30 stays -30 and becomes 330 in the next step.
    turn_ = std::fmod(degrees, 360.0f);
    if (turn_ < 0.0f) turn_ += 360.0f;
    // Adding 360 to a tiny negative angle can round to 360 itself, which lies outside the range.
    if (turn_ >= 360.0f) turn_ = 0.0f;
}

void OrbitCamera::Drag(Vector2 delta) {
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
    SetTurn(turn_ + delta.x * settings_.turnPerScreenWidth);
    tilt_ = std::clamp(tilt_ + delta.y * settings_.tiltPerScreenHeight, -settings_.maxTilt,
                       settings_.maxTilt);
    untouched_ = 0.0f;
}

void OrbitCamera::Pinch(float ratio) {
    // Written as a negation so that NaN is refused too.
    if (!(ratio > 0.0f) || !std::isfinite(ratio)) return;
    distance_ = std::clamp(distance_ / ratio, settings_.minDistance, settings_.maxDistance);
    untouched_ = 0.0f;
}

void OrbitCamera::Wheel(float steps) {
    if (!std::isfinite(steps)) return;
    // Two notches at a factor of 0.9 bring 260 to 210.6; negative steps move the camera away.
    distance_ = std::clamp(distance_ * std::pow(settings_.wheelFactor, steps), settings_.minDistance,
                           settings_.maxDistance);
    untouched_ = 0.0f;
}

void OrbitCamera::Reset() {
    turn_ = 0.0f;
    tilt_ = std::clamp(settings_.defaultTilt, -settings_.maxTilt, settings_.maxTilt);
    distance_ = std::clamp(settings_.defaultDistance, settings_.minDistance, settings_.maxDistance);
    untouched_ = 0.0f;
}

void OrbitCamera::Idle(float dt, bool touched) {
    if (touched || !(dt > 0.0f)) {
        if (touched) untouched_ = 0.0f;
        return;
    }
    const float before = untouched_;
    untouched_ += dt;
    // Counts just the part of this step that lies past the delay: with a delay of 2 s, going from
    // 1.9 to 2.2 turns for 0.2 s, or 4 degrees at 20 degrees/s.
    const float turning = untouched_ - std::max(before, settings_.idleDelay);
    if (turning > 0.0f) SetTurn(turn_ + turning * settings_.idleTurnRate);
}

Vector3 OrbitCamera::CameraPosition() const {
    const float tilt = glm::radians(tilt_);
    // Tilt 0 puts the camera on the -z side, level with the piece; tilting moves it on a circle,
    // so the distance to the origin stays the same.
    return {0.0f, distance_ * std::sin(tilt), -distance_ * std::cos(tilt)};
}

Quaternion OrbitCamera::CameraRotation() const {
    // Facing +z, pitched down by the tilt so that it looks at the origin.
    return EulerDegrees({tilt_, 0.0f, 0.0f});
}

Quaternion OrbitCamera::PieceRotation() const {
    // The lathe axis (local x) stood along world y, then turned about it.
    return EulerDegrees({0.0f, 0.0f, 90.0f}) * EulerDegrees({turn_, 0.0f, 0.0f});
}

}  // namespace turnery
