#pragma once
// TouchUtility: process-wide access to this frame's touches, with one switch that lets the
// touch consumers (the chisel drag, the painting strokes) ignore every touch at once.
//
//   if (TouchUtility::Enabled() && TouchUtility::TouchCount() > 0) {
//       const Touch& t = TouchUtility::GetTouch(0);
//       if (t.phase == TouchPhase::Began && TouchUtility::TouchedUI(t.fingerId)) ...
//   }
//
// The touches are those of the current engine (Engine::Current()); without an engine there are
// none. The switch itself is only read by the consumers: this class does not hide touches.

#include "platform/Input.h"

namespace turnery {

class TouchUtility {
  public:
    /// Whether the touch consumers read touches at all; true until someone switches it off.
    static bool Enabled();
    /// Switches every touch consumer on or off; process-wide, so tests restore it.
    static void SetEnabled(bool enabled);

    /// The number of touches on the screen this frame.
    static int TouchCount();
    /// The touch at that index (0 is the first finger the backend reports). Throws
    /// std::out_of_range for an index outside 0 to TouchCount() − 1.
    static const Touch& GetTouch(int index);
    /// True when that finger's touch lies over an element of the on-screen interface, as the
    /// interface's event system reports it. Without an event system nothing is over it.
    static bool TouchedUI(int fingerId);

  private:
    static inline bool enabled_ = true;
};

}  // namespace turnery
