#pragma once
// Alignment: where content sits inside a rectangle, for text and for layout groups.

#include "platform/core/Math.h"

namespace turnery::ui {

/// Horizontal (left, centre, right) × vertical (top, middle, bottom) placement.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// The alignment as fractions of the free space: x 0 left, 0.5 centre, 1 right; y 0 bottom,
/// 0.5 middle, 1 top (the lower-left origin of screen rectangles).
Vector2 AlignmentFraction(Alignment alignment);

}  // namespace turnery::ui
