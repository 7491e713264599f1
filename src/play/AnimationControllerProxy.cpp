/*
 * Looks up the animator beside it once, at creation, and forwards play and on/off requests to it.
 * Creation throws if there is none, and both calls throw when made before an animator was found.
 */
#include "play/AnimationControllerProxy.h"

#include <stdexcept>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace turnery {

void AnimationControllerProxy::OnCreate() {
    animator = gameObject().GetComponent<Animator>();
    if (animator == nullptr) {
        throw std::logic_error("\"" + gameObject().Name() + "\": AnimationControllerProxy needs an "
                               "Animator on the same object");
    }
}

float AnimationControllerProxy::Play(std::string_view stateName) {
    if (animator == nullptr) throw std::logic_error("AnimationControllerProxy: no animator");
    animator->Play(stateName);
    // Read after the request; beforehand it would describe the state being left.
    return animator->GetCurrentStateLength(animator->GetLayerIndex(kBaseLayer));
}

void AnimationControllerProxy::SetEnabled(bool enable) {
    if (animator == nullptr) throw std::logic_error("AnimationControllerProxy: no animator");
    animator->SetEnabled(enable);
}

}  // namespace turnery
