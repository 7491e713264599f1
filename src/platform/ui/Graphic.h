#pragma once
// Graphic: the base of the widgets that draw (Image, Text).
//
// A graphic draws into its object's RectTransform rectangle in `color`, times the tint a
// Button sets while it is pressed or not interactable. With raycastTarget it takes touches:
// its rectangle is registered with the event system (see Canvas), so TouchUtility::TouchedUI
// is true over it and the game under it gets no touch that starts there.

#include "platform/core/Component.h"
#include "platform/core/EventSystem.h"
#include "platform/core/Math.h"

namespace turnery::ui {

class Canvas;
class RectTransform;
class UiDrawList;

class Graphic : public Component {
  public:
    /// Tint, RGBA 0…1 (straight alpha); multiplied with the picture.
    Color color{1.0f};
    /// Whether the graphic takes touches (and hides them from the game under it).
    bool raycastTarget = true;

    /// `color` times the state tint: what is drawn.
    Color DrawColor() const { return color * stateTint_; }
    /// The tint a Button applies for its pressed or disabled look (white for none).
    void SetStateTint(const Color& tint) { stateTint_ = tint; }
    Color StateTint() const { return stateTint_; }

    /// Appends this graphic's quads for its rectangle `screenRect` (pixels) on a canvas whose
    /// scale factor is `canvasScale` screen pixels per reference pixel.
    virtual void Populate(UiDrawList& list, const ScreenRect& screenRect,
                          float canvasScale) const = 0;

  private:
    Color stateTint_{1.0f};
};

}  // namespace turnery::ui
