#pragma once
// LayoutGroup: the base of components that place their object's active children.
//
// A child's RectTransform asks its parent's group for its rectangle (RectTransform::
// ReferenceRect), so the placement is always current. Children that are inactive, lack a
// RectTransform or set ignoreLayout take no slot. A disabled group places nothing and the
// children keep their own placement.

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventSystem.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/Layout.h"

namespace turnery::ui {

class RectTransform;

class LayoutGroup : public Component {
  public:
    /// Space kept free inside the group's rectangle, reference pixels.
    Padding padding{};
    /// Where the children sit in the free space.
    Alignment childAlignment = Alignment::MiddleCenter;

    /// The children this group places now, in sibling order.
    std::vector<RectTransform*> LaidOutChildren() const;
    /// The rectangle, in the group rectangle's reference pixels, of `child`; none when the
    /// group does not place it.
    std::optional<ScreenRect> SlotOf(const RectTransform& child) const;

  protected:
    /// The slots of `children` inside `content` (the group's rectangle less padding).
    virtual std::vector<ScreenRect> Slots(const ScreenRect& content,
                                          const std::vector<RectTransform*>& children) const = 0;
};

}  // namespace turnery::ui
