#pragma once
// Vector, quaternion, matrix and colour types shared by the whole game.
//
// Scene conventions: Y points up, the coordinate system is left-handed (a camera looks along its
// +z), angles handed to the engine API are in degrees. The types are glm's, so the arithmetic
// operators and glm's functions work on them directly.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace turnery {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// Red, green, blue, alpha, each 0 to 1.
using Color = glm::vec4;

/// Largest magnitude of an authored scene coordinate (chisel outlines, patterns), scene units.
/// The pieces are about 10 units across, so this leaves a wide margin; and such a coordinate
/// times 4096 (the clipping grid) and the products of two of those stay far inside 64 bits.
inline constexpr float kMaxSceneCoordinate = 1000.0f;

/// Rotation from Euler angles in degrees, applied about z, then x, then y (the engine's order).
Quaternion EulerDegrees(const Vector3& degrees);

/// The Euler angles in degrees (z, then x, then y order) of a rotation; each in [0, 360).
Vector3 ToEulerDegrees(const Quaternion& rotation);

}  // namespace turnery
