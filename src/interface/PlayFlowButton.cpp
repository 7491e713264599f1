#include "interface/PlayFlowButton.h"

#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "play/DecalPaintingState.h"
#include "play/PlaySystem.h"

namespace turnery {

void PlayFlowButton::OnCreate() {
    auto* button = gameObject().GetComponent<ui::Button>();
    if (button == nullptr) {
        throw std::logic_error("PlayFlowButton on '" + gameObject().Name() +
                               "': no Button on the object");
    }
    Ref<PlayFlowButton> self(this);
    button->AddListener([self] {
        if (PlayFlowButton* flow = self.Get()) flow->Act();
    });
}

void PlayFlowButton::Act() {
    PlaySystem& play = PlaySystem::Instance();
    ConfirmDialog* ask = dialog.Get();
    switch (action) {
        case Action::NextState: {
            const bool finishing = dynamic_cast<DecalPaintingState*>(play.GetState()) != nullptr;
            if (ask != nullptr && finishing && !play.PieceCut()) {
                ask->Ask(kFinishQuestion, "Finish",
                         [] { PlaySystem::Instance().CreateOrChangeToNextState(); });
            } else {
                play.CreateOrChangeToNextState();
            }
            break;
        }
        case Action::Reset:
            if (ask != nullptr && play.HasWorkToLose()) {
                ask->Ask(kRestartQuestion, "Start again",
                         [] { PlaySystem::Instance().RestartLevel(); });
            } else {
                play.RestartLevel();
            }
            break;
        case Action::Home:
            if (ask != nullptr && play.PieceCut() && !play.Judged()) {
                ask->Ask(kHomeQuestion, "Leave", [] { PlaySystem::Instance().GoHome(); });
            } else {
                play.GoHome();
            }
            break;
    }
}

}  // namespace turnery
