/*
 * Advances a body by one step: velocities are updated first and the new values then move and turn
 * the object, so accumulated forces show in the same step.
 */
#include "platform/core/PhysicsBody.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace turnery {

void PhysicsBody::Integrate(float dt) {
    Transform& t = transform();
    const Quaternion rotation = t.Rotation();

    Vector3 acceleration = force_ / mass;
    if (useGravity) acceleration += Vector3(0.0f, -9.81f, 0.0f);
    velocity += acceleration * dt;
    // The clamp stops strong drag from reversing the motion: drag 80 at dt 0.02 gives 1 − 1.6,
    // held at 0.
    velocity *= std::clamp(1.0f - drag * dt, 0.0f, 1.0f);

    // The body is treated as a unit sphere: its inertia equals its mass about every axis.
    angularVelocity += rotation * (relativeTorque_ / mass) * dt;
    angularVelocity *= std::clamp(1.0f - angularDrag * dt, 0.0f, 1.0f);
    const float spin = glm::length(angularVelocity);
    if (spin > maxAngularVelocity) angularVelocity *= maxAngularVelocity / spin;

    force_ = Vector3(0.0f);
    relativeTorque_ = Vector3(0.0f);

    t.SetPosition(t.Position() + velocity * dt);
    const float angle = glm::length(angularVelocity) * dt;
    // Without spin there is no axis to normalize.
    if (angle > 0.0f) {
        const Quaternion step = glm::angleAxis(angle, glm::normalize(angularVelocity));
        t.SetRotation(step * rotation);
    }
}

}  // namespace turnery
