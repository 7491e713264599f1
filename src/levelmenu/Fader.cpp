/*
 * Lowers an image's opacity step by step from its authored start until the image is fully
 * transparent, then leaves it alone.
 */
#include "levelmenu/Fader.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace turnery {

ui::Image& Fader::Target() const {
    ui::Image* target = image ? image.Get() : gameObject().GetComponent<ui::Image>();
    if (target == nullptr) {
        throw std::logic_error("Fader on '" + gameObject().Name() + "': no image to fade");
    }
    return *target;
}

void Fader::Apply() { Target().color.a = alpha; }

void Fader::OnStart() { Apply(); }

void Fader::OnPhysicsStep() {
    if (done) return;
    alpha -= engine().Time().deltaTime * speed;
    // Also catches a step that overshoots below 0: 0.015 less 0.02 gives −0.005, which is set to
    // 0.
    if (alpha < 0.01f) {
        alpha = 0.0f;
        done = true;
    }
    Apply();
}

}  // namespace turnery
