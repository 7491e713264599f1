#pragma once
// GrainSpin: lets the eye follow the grain of a piece that turns faster than a frame can show.
//
//   workpiece.AddComponent<GrainSpin>();   // on the object with the MeshRenderer
//
// Carving turns the piece by 20° a frame at 60 frames a second; the growth rings then jump
// about two ring spacings between frames and the wood seems to flicker rather than turn. After
// every frame this component measures how far its object turned about its local x axis and
// lets the grain show at most `maxDegreesPerFrame` of it: the rest goes into the float
// "_GrainTurn" (radians) of the renderer's own material, which assets/shaders/Workpiece.glsl
// turns the grain back by. The revolved mesh looks the same at any angle, so only the grain's
// apparent rate changes; a slow turn (painting's 80°/s) shows in full, and the paint, which
// rides on the mesh, is never moved.

#include "platform/core/Component.h"

namespace turnery {

class GrainSpin : public Component {
  public:
    /// Largest turn of the grain that one frame shows, degrees.
    float maxDegreesPerFrame = 6.0f;

    /// The turn held back from the grain so far, radians (what "_GrainTurn" holds).
    float HeldBack() const { return heldBack_; }

  protected:
    void OnStart() override;
    void OnLateFrame() override;

  private:
    /// The object's turn about its local x axis now, radians in (−π, π].
    float Angle() const;

    float lastAngle_ = 0.0f;
    float heldBack_ = 0.0f;
};

}  // namespace turnery
