#pragma once
// TouchUtility: how the game's touch consumers (the chisel drag, the painter, the painting
// modes) read touches, with one process-wide switch that turns all of them off at once.
//
//   if (TouchUtility::Enabled() && TouchUtility::TouchCount(engine()) > 0) {
//       const Touch t = TouchUtility::GetTouch(engine(), 0);
//       if (t.phase == TouchPhase::Began && TouchUtility::TouchedUI(engine(), t.fingerId)) ...
//   }
//
// Each reader passes the engine its component runs in (Component::engine()), so two engines
// alive at once each read their own touches. The switch is one for the whole process; it is
// read by the consumers, not applied here: TouchCount and GetTouch always report what is on
// the screen. The interface's event system reads the engine's touches itself and is not
// switched off (its hit test is what TouchedUI answers); a game handler of its presses that
// acts on the finger checks Enabled like any other consumer.

#include "platform/core/Input.h"

namespace turnery {

class Engine;

class TouchUtility {
  public:
    /// Whether the touch consumers read touches at all; true until someone switches it off.
    static bool Enabled();
    /// Switches every touch consumer of every engine on or off; process-wide, so tests
    /// restore it.
    static void SetEnabled(bool enabled);

    /// The number of touches on that engine's screen this frame.
    static int TouchCount(const Engine& engine);
    /// The touch at that index on that engine's screen (0 is the first finger the backend
    /// reports), copied. Throws std::out_of_range for an index outside 0 to TouchCount − 1.
    static Touch GetTouch(const Engine& engine, int index);
    /// True when that finger's touch on that engine's screen lies over an element of the
    /// on-screen interface, as the engine's event system reports it. Without an event system,
    /// or for a finger not on the screen, nothing is over it.
    static bool TouchedUI(const Engine& engine, int fingerId);

  private:
    static inline bool enabled_ = true;
};

}  // namespace turnery
