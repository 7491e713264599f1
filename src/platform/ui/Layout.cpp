/*
 * Pure functions on rectangles measured from their lower-left corner, with no shared state.
 * ResolveRect and ScaleAbout place one rectangle, while RowSlots and GridSlots turn a content
 * rectangle into one slot per child, in input order. Children too large for the content are not
 * shrunk; they run over its edges as the alignment dictates.
 */
#include "platform/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace turnery::ui {

// In a parent 1000 wide starting at 0, anchors 0 and 1 with sizeDelta -40 and pivot 0.5 give a
// size of 960, a reference point at 500 and a left edge at 20.
ScreenRect ResolveRect(const ScreenRect& parent, const RectPlacement& p) {
    const Vector2 anchorLow = parent.min + parent.size * p.anchorMin;
    const Vector2 anchorHigh = parent.min + parent.size * p.anchorMax;
    const Vector2 size = glm::max(anchorHigh - anchorLow + p.sizeDelta, Vector2(0.0f));
    const Vector2 reference = anchorLow + (anchorHigh - anchorLow) * p.pivot;
    const Vector2 pivotAt = reference + p.anchoredPosition;
    return {pivotAt - size * p.pivot, size};
}

ScreenRect ScaleAbout(const ScreenRect& rect, Vector2 pivot, Vector2 scale) {
    const Vector2 at = rect.min + rect.size * pivot;
    // A negative scale gives zero size, not a mirrored rectangle.
    const Vector2 size = glm::max(rect.size * scale, Vector2(0.0f));
    return {at - size * pivot, size};
}

ScreenRect Inset(const ScreenRect& rect, const Padding& padding) {
    const Vector2 low(rect.min.x + padding.left, rect.min.y + padding.bottom);
    const Vector2 size(rect.size.x - padding.left - padding.right,
                       rect.size.y - padding.bottom - padding.top);
    return {low, glm::max(size, Vector2(0.0f))};
}

std::vector<ScreenRect> RowSlots(const ScreenRect& content, const std::vector<Vector2>& sizes,
                                 float spacing, Alignment alignment) {
    std::vector<ScreenRect> slots;
    if (sizes.empty()) return slots;
    float total = spacing * static_cast<float>(sizes.size() - 1);
    for (const Vector2& s : sizes) total += s.x;
    const Vector2 f = AlignmentFraction(alignment);
    // Two children 100 wide with spacing 20 total 220; in a content 500 wide from 0, f.x = 0.5
    // starts them at 140 and 260.
    float x = content.min.x + (content.size.x - total) * f.x;
    slots.reserve(sizes.size());
    for (const Vector2& s : sizes) {
        const float y = content.min.y + (content.size.y - s.y) * f.y;
        slots.push_back({{x, y}, s});
        x += s.x + spacing;
    }
    return slots;
}

std::vector<ScreenRect> GridSlots(const ScreenRect& content, std::size_t count, Vector2 cellSize,
                                  Vector2 spacing, GridConstraint constraint, int constraintCount,
                                  Alignment alignment) {
    if (constraint != GridConstraint::Flexible && constraintCount < 1) {
        throw std::invalid_argument("A grid's constraint count must be at least 1, not " +
                                    std::to_string(constraintCount));
    }
    std::vector<ScreenRect> slots;
    if (count == 0) return slots;
    std::size_t columns = 1;
    switch (constraint) {
        case GridConstraint::Flexible: {
            const float step = cellSize.x + spacing.x;
            // One spacing is added because the last column has none after it: width 500, cell 100
            // and spacing 20 give 520 / 120, so 4 columns. The cap of 1e6 below keeps a huge or
            // infinite quotient valid for the cast.
            const float fit = step > 0.0f ? std::floor((content.size.x + spacing.x) / step) : 1.0f;
            columns = fit >= 1.0f ? static_cast<std::size_t>(std::min(fit, 1e6f)) : 1;
            break;
        }
        case GridConstraint::FixedColumnCount:
            columns = static_cast<std::size_t>(constraintCount);
            break;
        case GridConstraint::FixedRowCount: {
            const auto rows = static_cast<std::size_t>(constraintCount);
            // Rounding up keeps the rows within the count: 7 children in 3 rows take 3 columns.
            // With 4 children it gives 2 columns, which fill only 2 rows.
            columns = (count + rows - 1) / rows;
            break;
        }
    }
    // Two children in a grid of 5 columns are aligned as a block 2 wide, not 5.
    const std::size_t usedColumns = std::min(columns, count);
    const std::size_t rows = (count + columns - 1) / columns;
    const Vector2 block(
        static_cast<float>(usedColumns) * cellSize.x +
            static_cast<float>(usedColumns - 1) * spacing.x,
        static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y);
    const Vector2 f = AlignmentFraction(alignment);
    const float left = content.min.x + (content.size.x - block.x) * f.x;
    // In a content 400 high from 0, two rows of 100 with spacing 20 make a block of 220; at f.y =
    // 0.5 top is 310, and the rows' lower edges are at 210 and 90.
    const float top = content.min.y + content.size.y - (content.size.y - block.y) * (1.0f - f.y);
    slots.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto column = static_cast<float>(i % columns);
        const auto row = static_cast<float>(i / columns);
        const float x = left + column * (cellSize.x + spacing.x);
        const float y = top - (row + 1.0f) * cellSize.y - row * spacing.y;
        slots.push_back({{x, y}, cellSize});
    }
    return slots;
}

float CanvasScale(Vector2 screenSize, Vector2 referenceResolution) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        return 0.0f;
    }
    return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
}

}  // namespace turnery::ui
