/*
 * Reads the enum value as a cell of a 3×3 grid, so the order of the enumerators matters.
 */
#include "platform/ui/Alignment.h"

namespace turnery::ui {

Vector2 AlignmentFraction(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    const int column = index % 3;
    const int row = index / 3;  // 0 upper, 1 middle, 2 lower
    // MiddleRight is 5: column 2, row 1, giving (1, 0.5).
    return {0.5f * static_cast<float>(column), 1.0f - 0.5f * static_cast<float>(row)};
}

}  // namespace turnery::ui
