#include "game/GrainSpin.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace turnery {

namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

float GrainSpin::Angle() const {
    // Where the local y axis points in the y-z plane of the object's parent frame.
    const Vector3 up = transform().LocalRotation() * Vector3(0.0f, 1.0f, 0.0f);
    return std::atan2(up.z, up.y);
}

void GrainSpin::OnStart() { lastAngle_ = Angle(); }

void GrainSpin::OnLateFrame() {
    const float angle = Angle();
    float turned = angle - lastAngle_;
    // The shorter way round: a frame never turns the piece by half a revolution.
    if (turned > kPi) turned -= 2.0f * kPi;
    if (turned < -kPi) turned += 2.0f * kPi;
    lastAngle_ = angle;
    const float limit = glm::radians(maxDegreesPerFrame);
    const float shown = std::clamp(turned, -limit, limit);
    if (shown == turned) return;
    heldBack_ = std::remainder(heldBack_ + (turned - shown), 2.0f * kPi);
    if (auto* renderer = gameObject().GetComponent<MeshRenderer>()) {
        renderer->MaterialInstance().SetFloat("_GrainTurn", heldBack_);
    }
}

}  // namespace turnery
