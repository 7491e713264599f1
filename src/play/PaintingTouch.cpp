#include "play/PaintingTouch.h"

#include <algorithm>

#include "painting/Painter.h"
#include "platform/core/Engine.h"
#include "platform/core/TouchUtility.h"

namespace turnery {

float ReferenceToScreen(float referenceSize, int width, int height) {
    constexpr float kReferenceWidth = 1080.0f;
    constexpr float kReferenceHeight = 1920.0f;
    if (width <= 0 || height <= 0) return referenceSize;
    const float scale = std::min(static_cast<float>(width) / kReferenceWidth,
                                 static_cast<float>(height) / kReferenceHeight);
    return referenceSize * scale;
}

void PaintWithFirstTouch(Painter& painter, PaintOn when, float referenceSize) {
    const Engine& engine = painter.engine();
    if (!painter.IsEnabled() || !TouchUtility::Enabled() || TouchUtility::TouchCount(engine) < 1) {
        return;
    }
    const Touch touch = TouchUtility::GetTouch(engine, 0);
    if (when == PaintOn::TouchBegan && touch.phase != TouchPhase::Began) return;
    if (TouchUtility::TouchedUI(engine, touch.fingerId)) return;
    const Input& input = engine.GetInput();
    painter.brushSize = ReferenceToScreen(referenceSize, input.ScreenWidth(), input.ScreenHeight());
    painter.Paint();
}

bool FingerOnPiece(const Painter& painter) {
    const Engine& engine = painter.engine();
    if (!TouchUtility::Enabled() || TouchUtility::TouchCount(engine) < 1) return false;
    const Touch touch = TouchUtility::GetTouch(engine, 0);
    return !TouchUtility::TouchedUI(engine, touch.fingerId);
}

}  // namespace turnery
