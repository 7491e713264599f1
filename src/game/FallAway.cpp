/*
 * Adds a mass-scaled downward force each physics step, so light and heavy pieces accelerate alike.
 */
#include "game/FallAway.h"

#include "platform/core/GameObject.h"
#include "platform/core/PhysicsBody.h"

namespace turnery {

void FallAway::OnPhysicsStep() {
    if (auto* body = gameObject().GetComponent<PhysicsBody>()) {
        body->AddForce(Vector3(0.0f, -fallAcceleration * body->mass, 0.0f));
    }
}

}  // namespace turnery
