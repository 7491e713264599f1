/*
 * Builds the colour buttons' records and passes a chosen colour to the colour painting state.
 */
#include "interface/ColorPaintButtonGroup.h"

#include "play/ColorPaintingState.h"
#include "play/PlaySystem.h"

namespace turnery {

void ColorPaintButtonGroup::SetColor(const Color& color) {
    if (auto* painting = dynamic_cast<ColorPaintingState*>(PlaySystem::Instance().GetState())) {
        painting->ChangePainterColor(color);
    }
}

ColorButtonData ColorPaintButtonGroup::MakeRecord(int i, ui::Image& background, ui::Image& icon) {
    const ColorInfo& entry = colorTable.GetColorInfo(i);
    // The icon and the record take the same entry colour, so the button shows what it paints.
    icon.color = entry.color;
    return ColorButtonData{&background, entry.color};
}

}  // namespace turnery
