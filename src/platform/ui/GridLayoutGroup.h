#pragma once
// GridLayoutGroup: the object's active children in equal cells, row by row from the upper
// left; the block of cells follows childAlignment (centred by default).

#include "platform/ui/LayoutGroup.h"

namespace turnery::ui {

class GridLayoutGroup : public LayoutGroup {
  public:
    /// Size of every cell (and child), reference pixels.
    Vector2 cellSize{100.0f};
    /// Gap between cells (x between columns, y between rows), reference pixels.
    Vector2 spacing{0.0f};
    /// How the number of columns is chosen.
    GridConstraint constraint = GridConstraint::Flexible;
    /// Columns (FixedColumnCount) or rows (FixedRowCount); at least 1, else the group places
    /// nothing and logs once.
    int constraintCount = 2;

  protected:
    std::vector<ScreenRect> Slots(const ScreenRect& content,
                                  const std::vector<RectTransform*>& children) const override;

  private:
    mutable bool badCountLogged_ = false;
};

}  // namespace turnery::ui
