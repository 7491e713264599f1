/*
 * Builds the chisel buttons' records and passes a chosen template to the carving state.
 */
#include "interface/ChiselButtonGroup.h"

#include "interface/ToolIcon.h"
#include "play/PlaySystem.h"
#include "play/TurningState.h"

namespace turnery {

void ChiselButtonGroup::SetChisel(const std::string& chiselTemplate) {
    // The state is asked for at each call; the cast gives null for another state, and the choice
    // is then dropped.
    if (auto* turning = dynamic_cast<TurningState*>(PlaySystem::Instance().GetState())) {
        turning->ReplaceChisel(chiselTemplate);
    }
}

ChiselButtonData ChiselButtonGroup::MakeRecord(int i, ui::Image& background, ui::Image& icon) {
    const ChiselInfo& entry = chiselTabel.GetChiselInfoAtIndex(i);
    icon.sprite = WholePicture(engine(), entry.buttonTextureId);
    return ChiselButtonData{&background, entry.chiselTemplateName};
}

}  // namespace turnery
