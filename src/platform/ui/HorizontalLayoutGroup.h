#pragma once
// HorizontalLayoutGroup: a row of the object's active children, left to right.
//
// Each child is `childSize` when that is set, else its own sizeDelta. The row as a whole and
// each child across it follow childAlignment (a row of tool buttons centred at the bottom).

#include <optional>

#include "platform/ui/LayoutGroup.h"

namespace turnery::ui {

class HorizontalLayoutGroup : public LayoutGroup {
  public:
    /// Gap between neighbours, reference pixels.
    float spacing = 0.0f;
    /// Every child's size in reference pixels; none keeps each child's sizeDelta.
    std::optional<Vector2> childSize{};

  protected:
    std::vector<ScreenRect> Slots(const ScreenRect& content,
                                  const std::vector<RectTransform*>& children) const override;
};

}  // namespace turnery::ui
