#pragma once
// PageScroller: what the level menu needs of the scroll view it pages.
//
// A component on the menu's object implements it over the engine's scroll view. The position
// is the scroll bar's value along the paging axis, 0 … 1 (0 the first page for a horizontal
// menu); writes outside that range are held at its ends, as a scroll bar's are.

namespace turnery {

class PageScroller {
  public:
    virtual ~PageScroller() = default;

    /// The scroll position, 0 … 1.
    virtual float ScrollPosition() const = 0;
    /// Moves the content to `position`, held to 0 … 1.
    virtual void SetScrollPosition(float position) = 0;
    /// The scroll bar handle's size as a fraction of its track: the visible part of the
    /// content, smaller while the view is pulled past an end.
    virtual float HandleSize() const = 0;
    /// Scrolls along x (true; position 0 at the left) or y (false; position 0 at the bottom)
    /// only.
    virtual void SetAxis(bool horizontal) = 0;
    /// Switches the glide after a fling on or off.
    virtual void SetInertia(bool inertia) = 0;
};

}  // namespace turnery
