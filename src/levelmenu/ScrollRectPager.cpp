/*
 * Turns single-axis paging calls into reads and writes on a ScrollRect, with horizontal_ choosing
 * between x and y. Each call resolves the view again through View(), so a scrollRect assigned at
 * run time is used from the next call on.
 */
#include "levelmenu/ScrollRectPager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/ui/ScrollRect.h"

namespace turnery {

ui::ScrollRect& ScrollRectPager::View() const {
    ui::ScrollRect* view =
        scrollRect ? scrollRect.Get() : gameObject().GetComponent<ui::ScrollRect>();
    if (view == nullptr) {
        throw std::logic_error("ScrollRectPager on '" + gameObject().Name() + "': no ScrollRect");
    }
    return *view;
}

float ScrollRectPager::ScrollPosition() const {
    const Vector2 at = View().NormalizedPosition();
    // The clamp hides any overshoot from the pager: a reading of 1.08 comes back as 1, and -0.05
    // as 0.
    return std::clamp(horizontal_ ? at.x : at.y, 0.0f, 1.0f);
}

void ScrollRectPager::SetScrollPosition(float position) {
    const float held = std::clamp(position, 0.0f, 1.0f);
    if (horizontal_) {
        View().SetHorizontalNormalizedPosition(held);
    } else {
        View().SetVerticalNormalizedPosition(held);
    }
}

float ScrollRectPager::HandleSize() const {
    const Vector2 visible = View().VisibleFraction();
    return horizontal_ ? visible.x : visible.y;
}

void ScrollRectPager::SetAxis(bool horizontal) {
    horizontal_ = horizontal;
    View().horizontal = horizontal;
    View().vertical = !horizontal;
}

void ScrollRectPager::SetInertia(bool inertia) { View().inertia = inertia; }

}  // namespace turnery
