#include "play/PaintingTouch.h"

#include "carving/TouchUtility.h"
#include "painting/Painter.h"

namespace turnery {

void PaintWithFirstTouch(Painter& painter, PaintOn when) {
    if (!painter.IsEnabled() || !TouchUtility::Enabled() || TouchUtility::TouchCount() < 1) {
        return;
    }
    const Touch& touch = TouchUtility::GetTouch(0);
    if (when == PaintOn::TouchBegan && touch.phase != TouchPhase::Began) return;
    if (TouchUtility::TouchedUI(touch.fingerId)) return;
    painter.Paint();
}

}  // namespace turnery
