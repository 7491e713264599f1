#pragma once
// SlideIn: moves an interface rectangle in from an offset to where it was authored, every
// time its object is activated, so that a panel that appears is seen arriving.
//
//   menu.AddConfiguredComponent<SlideIn>([](SlideIn& s) { s.offset = {0, -60}; });

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace turnery {

class SlideIn : public Component {
  public:
    /// Where the rectangle starts, relative to its authored place, reference pixels.
    Vector2 offset{0.0f, -60.0f};
    /// The usual length of the move, seconds.
    static constexpr float kDefaultSeconds = 0.25f;
    /// Length of the move, seconds of unscaled frame time (the interface's clock, which
    /// button guards count too).
    float duration = kDefaultSeconds;

    /// True while the rectangle is still moving.
    bool Moving() const { return moving_; }

  protected:
    /// Takes the authored place the first time, then starts the move.
    void OnEnable() override;
    /// Puts the rectangle at its authored place, so a move cut short leaves no offset.
    void OnDisable() override;

  private:
    Routine Move();
    /// Sets the rectangle's offset from its authored place.
    void Place(Vector2 shift);

    bool haveRest_ = false;
    bool moving_ = false;
    Vector2 rest_{0.0f};
};

}  // namespace turnery
