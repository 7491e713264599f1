/*
 * Turns a press of the Button on the same object into one call on the play system, chosen when the
 * component is created.
 */
#include "interface/PlayFlowButton.h"

#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "play/PlaySystem.h"

namespace turnery {

void PlayFlowButton::OnCreate() {
    auto* button = gameObject().GetComponent<ui::Button>();
    if (button == nullptr) {
        throw std::logic_error("PlayFlowButton on '" + gameObject().Name() +
                               "': no Button on the object");
    }
    // Read once, at creation: changing action later leaves the listener already added as it is.
    if (action == Action::NextState) {
        button->AddListener([] { PlaySystem::Instance().CreateOrChangeToNextState(); });
    } else {
        button->AddListener([] { PlaySystem::Instance().ResetState(); });
    }
}

}  // namespace turnery
