#pragma once
// OrbitCamera: the view of one piece standing upright, turned by a finger.
//
//   OrbitCamera orbit(OrbitCamera::Settings{.defaultDistance = 260});
//   orbit.Drag({dx, dy});            // screen fractions: across turns the piece, up/down tilts
//   orbit.Pinch(spanRatio);          // fingers spread by spanRatio: closer by that factor
//   orbit.Wheel(steps);              // a notch away from the user comes closer
//   orbit.Idle(dt);                  // left alone long enough, the piece turns slowly
//   orbit.Reset();
//   camera.SetPosition(orbit.CameraPosition()); camera.SetRotation(orbit.CameraRotation());
//   piece.SetRotation(orbit.PieceRotation());
//
// The piece's lathe axis (its local x) stands along world y, centred on the world origin.
// `Turn()` is the piece's angle about that axis, degrees in [0, 360); `Tilt()` the camera's
// height angle above the piece's middle, degrees, clamped to ±maxTilt; `Distance()` the
// camera's distance from the middle, clamped to [minDistance, maxDistance].

#include "platform/core/Math.h"

namespace turnery {

class OrbitCamera {
  public:
    struct Settings {
        /// Distance after a reset, scene units.
        float defaultDistance = 260.0f;
        /// Nearest and farthest distance, scene units.
        float minDistance = 120.0f;
        float maxDistance = 600.0f;
        /// Tilt after a reset, degrees.
        float defaultTilt = 15.0f;
        /// Largest tilt up or down, degrees.
        float maxTilt = 80.0f;
        /// Turn for a drag across the whole screen width, degrees.
        float turnPerScreenWidth = 360.0f;
        /// Tilt for a drag over the whole screen height, degrees.
        float tiltPerScreenHeight = 180.0f;
        /// Distance factor of one wheel notch towards the piece.
        float wheelFactor = 0.9f;
        /// Seconds without input before the slow turn starts, and its rate in degrees/s.
        float idleDelay = 2.0f;
        float idleTurnRate = 20.0f;
    };

    OrbitCamera() : OrbitCamera(Settings{}) {}
    explicit OrbitCamera(const Settings& settings);

    /// A finger moved by `delta`, as fractions of the screen's width and height (x right, y
    /// up): right turns the piece to the right, up raises the camera.
    void Drag(Vector2 delta);
    /// Two fingers' span grew by `ratio` (current span over span at the last call): the
    /// camera comes closer by that factor. Ratios that are not positive are ignored.
    void Pinch(float ratio);
    /// Wheel notches, positive away from the user: closer by wheelFactor a notch.
    void Wheel(float steps);
    /// Back to the start: no turn, the default tilt and distance.
    void Reset();
    /// Time passes; `touched` says whether a finger is down or input came this frame. After
    /// idleDelay seconds untouched the piece turns at idleTurnRate.
    void Idle(float dt, bool touched);

    float Turn() const { return turn_; }
    float Tilt() const { return tilt_; }
    float Distance() const { return distance_; }
    const Settings& GetSettings() const { return settings_; }

    /// Where the camera stands and how it faces (looking at the origin, along its +z).
    Vector3 CameraPosition() const;
    Quaternion CameraRotation() const;
    /// The piece's rotation: its axis stood upright, turned by Turn() about it.
    Quaternion PieceRotation() const;

  private:
    void SetTurn(float degrees);

    Settings settings_;
    float turn_ = 0.0f;
    float tilt_ = 0.0f;
    float distance_ = 0.0f;
    float untouched_ = 0.0f;
};

}  // namespace turnery
