#pragma once
// PhysicsBody: a rigid body that moves its object under forces and torques. No collision.
//
// Forces and torques added between two physics steps act over the next step and are then
// cleared (the continuous-force kind). Integration runs once per physics step of
// FrameTime::fixedDeltaTime seconds, after every component's OnPhysicsStep.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace turnery {

class PhysicsBody : public Component {
public:
    /// Mass in kilograms; forces accelerate the body by force / mass.
    float mass = 1.0f;
    /// Linear drag per second: the velocity shrinks by the factor (1 − drag·dt) each step.
    float drag = 0.0f;
    /// Angular drag per second, applied like drag.
    float angularDrag = 0.05f;
    /// Upper bound of the spin rate, radians per second.
    float maxAngularVelocity = 7.0f;
    /// Whether gravity (0, −9.81, 0) pulls the body.
    bool useGravity = true;

    /// World-space velocity, scene units per second.
    Vector3 velocity{0.0f};
    /// World-space angular velocity, radians per second.
    Vector3 angularVelocity{0.0f};

    /// Adds a force in world axes, newtons, acting over the next physics step.
    void AddForce(const Vector3& force) { force_ += force; }
    /// Adds a torque about the body's own axes, newton metres, acting over the next step.
    void AddRelativeTorque(const Vector3& torque) { relativeTorque_ += torque; }

    /// Advances the body by one physics step of `dt` seconds.
    void Integrate(float dt);

private:
    Vector3 force_{0.0f};
    Vector3 relativeTorque_{0.0f};
};

}  // namespace turnery
