#pragma once
// Layout: the interface's rectangle arithmetic, free of the engine so that tests and
// benchmarks can run it alone. Components (RectTransform, the layout groups) wrap it.
//
// All rectangles are ScreenRects (lower-left corner and size) in one unit: the canvas's
// reference pixels, or screen pixels once scaled.
//   ResolveRect    a child's rectangle from its parent's, its anchors, pivot, position, size
//   RowSlots       a horizontal row of children in a content rectangle
//   GridSlots      cells of a grid in a content rectangle
//   CanvasScale    how reference pixels map onto a real screen

#include <optional>
#include <vector>

#include "platform/core/EventSystem.h"
#include "platform/core/Math.h"
#include "platform/ui/Alignment.h"

namespace turnery::ui {

/// The authored placement of one rectangle inside its parent.
struct RectPlacement {
    /// Lower-left anchor as a fraction of the parent's rectangle.
    Vector2 anchorMin{0.5f};
    /// Upper-right anchor as a fraction of the parent's rectangle.
    Vector2 anchorMax{0.5f};
    /// The rectangle's own reference point as a fraction of its size.
    Vector2 pivot{0.5f};
    /// Pivot's offset from the anchors' reference point (between the anchors, weighted by
    /// the pivot), in the parent's units.
    Vector2 anchoredPosition{0.0f};
    /// Size added to the distance between the anchors, in the parent's units.
    Vector2 sizeDelta{100.0f};
};

/// Inner margins of a layout group's rectangle, in reference pixels.
struct Padding {
    float left = 0.0f;    ///< reference pixels
    float right = 0.0f;   ///< reference pixels
    float top = 0.0f;     ///< reference pixels
    float bottom = 0.0f;  ///< reference pixels
};

/// The rectangle a placement gives inside `parent`.
ScreenRect ResolveRect(const ScreenRect& parent, const RectPlacement& placement);

/// `rect` scaled by `scale` about its point at `pivot` (fractions of its size).
ScreenRect ScaleAbout(const ScreenRect& rect, Vector2 pivot, Vector2 scale);

/// `rect` shrunk by the padding on each side (never below zero size).
ScreenRect Inset(const ScreenRect& rect, const Padding& padding);

/// Places children of the given sizes left to right with `spacing` between them inside
/// `content`; the row as a whole, and each child across it, follow `alignment`.
std::vector<ScreenRect> RowSlots(const ScreenRect& content, const std::vector<Vector2>& sizes,
                                 float spacing, Alignment alignment);

/// How a grid decides its number of columns.
enum class GridConstraint {
    Flexible,          ///< as many columns as fit the content's width (at least one)
    FixedColumnCount,  ///< `constraintCount` columns
    FixedRowCount      ///< `constraintCount` rows; columns follow from the child count
};

/// Cells of `cellSize` for `count` children, filled row by row from the upper left, with
/// `spacing` between cells; the block of cells follows `alignment` inside `content`.
/// Throws std::invalid_argument when a fixed constraint's count is below 1.
std::vector<ScreenRect> GridSlots(const ScreenRect& content, std::size_t count, Vector2 cellSize,
                                  Vector2 spacing, GridConstraint constraint, int constraintCount,
                                  Alignment alignment);

/// Screen pixels per reference pixel: min(width / reference.x, height / reference.y), so the
/// whole reference screen fits on any aspect and the longer side gains room. Zero for an
/// empty screen or reference.
float CanvasScale(Vector2 screenSize, Vector2 referenceResolution);

}  // namespace turnery::ui
