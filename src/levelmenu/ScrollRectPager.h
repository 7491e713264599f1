#pragma once
// ScrollRectPager: the level menu's hold on its scroll view.
//
// The menu pages a ui::ScrollRect along one axis; this component reads and sets the view's
// position as a scroll bar's value (0 … 1, held at the ends), the handle's size (the visible
// part of the content, smaller while the view is pulled past an end), the axis and the glide.
// Put it on the menu's object, beside the ScrollRect.
//
//   GameObject& pager = ui::ScrollRect::Build(canvas, "LevelMenu", size).gameObject();
//   pager.AddComponent<ScrollRectPager>();
//   pager.AddComponent<LevelMenu>();

#include "levelmenu/PageScroller.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace turnery {

namespace ui {
class ScrollRect;
}

class ScrollRectPager : public Component, public PageScroller {
  public:
    /// The scroll view paged; none uses a ScrollRect on the same object.
    Ref<ui::ScrollRect> scrollRect;

    /// The view's normalised position along the paging axis, held to 0 … 1.
    float ScrollPosition() const override;
    /// Moves the view to `position` (held to 0 … 1) along the paging axis.
    void SetScrollPosition(float position) override;
    /// The visible fraction of the content along the paging axis.
    float HandleSize() const override;
    /// Lets the view move along x only (true) or y only (false).
    void SetAxis(bool horizontal) override;
    /// The view's glide after a fling.
    void SetInertia(bool inertia) override;

  private:
    /// The view; throws std::logic_error naming the object when there is none.
    ui::ScrollRect& View() const;
    bool horizontal_ = true;
};

}  // namespace turnery
