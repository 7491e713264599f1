#pragma once
// FakeScroller: a scroll view reduced to its position, handle size and switches, so the menu's
// paging can be driven step by step without fingers on a real view.

#include <algorithm>

#include "levelmenu/PageScroller.h"
#include "platform/core/Component.h"

namespace turnery::testing {

class FakeScroller : public Component, public PageScroller {
  public:
    float ScrollPosition() const override { return position; }
    void SetScrollPosition(float p) override { position = std::clamp(p, 0.0f, 1.0f); }
    float HandleSize() const override { return handle; }
    void SetAxis(bool h) override { horizontal = h; }
    void SetInertia(bool on) override { inertia = on; }

    /// Scroll position, 0 … 1.
    float position = 0.0f;
    /// Handle size, a fraction of the track.
    float handle = 1.0f;
    /// Last axis set.
    bool horizontal = false;
    /// Last inertia switch; on until the menu turns it off.
    bool inertia = true;
};

}  // namespace turnery::testing
