#pragma once
// FallAway: pulls the physics body on its object downwards, so that a piece cut off the
// workpiece drops out of the picture instead of drifting.
//
//   piece.AddComponent<FallAway>();   // the body may come later; until then it does nothing
//
// The pull is a force of mass × fallAcceleration added every physics step, before the step
// integrates (the body's own gravity switch stays off). With the piece's drag of 1 per second
// it reaches about fallAcceleration units per second within a second or two.

#include "platform/core/Component.h"

namespace turnery {

class FallAway : public Component {
  public:
    /// Downward acceleration, scene units per second squared.
    float fallAcceleration = 240.0f;

  protected:
    /// Adds the pull to the object's PhysicsBody, if it has one.
    void OnPhysicsStep() override;
};

}  // namespace turnery
