/*
 * Turns the first finger's touch into at most one stamp per call, leaving early when a condition
 * fails.
 */
#include "play/PaintingTouch.h"

#include "painting/Painter.h"
#include "platform/core/TouchUtility.h"

namespace turnery {

void PaintWithFirstTouch(Painter& painter, PaintOn when) {
    const Engine& engine = painter.engine();
    if (!painter.IsEnabled() || !TouchUtility::Enabled() || TouchUtility::TouchCount(engine) < 1) {
        return;
    }
    // The count check above guarantees that index 0 exists.
    const Touch touch = TouchUtility::GetTouch(engine, 0);
    if (when == PaintOn::TouchBegan && touch.phase != TouchPhase::Began) return;
    if (TouchUtility::TouchedUI(engine, touch.fingerId)) return;
    painter.Paint();
}

}  // namespace turnery
