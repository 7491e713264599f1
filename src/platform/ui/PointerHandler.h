#pragma once
// PointerHandler: what a component implements to hear the interface's pointer events.
//
// A component that also derives from PointerHandler makes its object take touches (the canvas
// registers the object's rectangle). Events start at the topmost registered object under the
// finger and go up its parents until an object accepts them; every active PointerHandler on
// that object hears them:
//   - OnPointerDown: the finger went down; returning true makes the object the finger's press
//     target, which then hears OnPointerClick (lifted inside without dragging) and then
//     OnPointerUp (lift, cancel or loss).
//   - OnBeginDrag: the finger moved past the drag threshold; returning true makes the object
//     the finger's drag target, which then hears OnDrag on each move and OnEndDrag at the end.
//     A button under the finger lets go of it then, so a drag that starts on a button inside
//     a scroll view scrolls and never presses.
//   - OnScroll: a scroll-wheel turn over the object; returning true stops it going further up.
// A Button on the object where the finger went down keeps its own press handling.
//
//   class Menu : public Component, public PointerHandler {
//       bool OnBeginDrag(const PointerEvent&) override { return true; }
//   };

#include "platform/core/EventSystem.h"

namespace turnery::ui {

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;

    /// A finger went down over this object; true to become its press target.
    virtual bool OnPointerDown(const PointerEvent&) { return false; }
    /// The press target's finger lifted, was cancelled or was lost.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// The press target's finger lifted inside the element it went down on, without dragging.
    virtual void OnPointerClick(const PointerEvent&) {}
    /// A finger that went down over this object started dragging; true to take the drag.
    virtual bool OnBeginDrag(const PointerEvent&) { return false; }
    /// The drag target's finger moved (event.delta: pixels since the last event).
    virtual void OnDrag(const PointerEvent&) {}
    /// The drag target's finger lifted or was cancelled.
    virtual void OnEndDrag(const PointerEvent&) {}
    /// A scroll-wheel turn over this object (event.scrollDelta); true when taken.
    virtual bool OnScroll(const PointerEvent&) { return false; }
};

}  // namespace turnery::ui
