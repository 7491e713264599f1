#pragma once
// RectMask: clips its object and everything under it to its rectangle.
//
// Graphics below the mask draw only the part inside the mask's rectangle (nested masks clip
// to their overlap), and widgets below it take touches only there: a button scrolled out of
// a scroll view's viewport can neither be seen nor pressed. The clipping is done on the quads
// themselves (see UiDrawList::SetClip), so a mask costs no draw call.

#include "platform/core/Component.h"

namespace turnery::ui {

class RectMask : public Component {
  public:
    /// Extra clipped margin inside the rectangle on every side, reference pixels.
    float padding = 0.0f;
};

}  // namespace turnery::ui
