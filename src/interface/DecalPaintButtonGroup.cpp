/*
 * Builds the decal buttons' records and passes a chosen picture to the decal painting state.
 */
#include "interface/DecalPaintButtonGroup.h"

#include "interface/ToolIcon.h"
#include "play/DecalPaintingState.h"
#include "play/PlaySystem.h"

namespace turnery {

void DecalPaintButtonGroup::SetDecal(std::shared_ptr<Texture> texture) {
    if (auto* painting = dynamic_cast<DecalPaintingState*>(PlaySystem::Instance().GetState())) {
        painting->ChangeDecalTexture(std::move(texture));
    }
}

DecalButtonData DecalPaintButtonGroup::MakeRecord(int i, ui::Image& background, ui::Image& icon) {
    const DecalInfo& entry = decalTable.GetDecalInfo(i);
    icon.sprite = WholePicture(engine(), entry.textureId);
    // The record shares the texture just given to the icon, so the brush gets the picture the
    // button shows.
    return DecalButtonData{&background, icon.sprite.texture};
}

}  // namespace turnery
