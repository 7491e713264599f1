#pragma once
// Image: a sprite (or a flat rectangle without one) stretched over the object's rectangle,
// tinted by its colour, optionally filled only partly from the left (a progress bar).

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace turnery::ui {

/// How much of an image is drawn.
enum class FillMethod {
    Simple,     ///< the whole image
    Horizontal  ///< the left `fillAmount` of it (rectangle and picture cut alike)
};

class Image : public Graphic {
  public:
    /// The picture; a sprite without a texture draws `color` flat.
    Sprite sprite{};
    /// Whole, or filled from the left.
    FillMethod fillMethod = FillMethod::Simple;
    /// Drawn fraction for FillMethod::Horizontal, clamped to 0…1 when drawn.
    float fillAmount = 1.0f;

    /// Sets the object's sizeDelta to the sprite's texel size and its pivot to the sprite's.
    void SetNativeSize();

    void Populate(UiDrawList& list, const ScreenRect& screenRect, float canvasScale) const override;
};

}  // namespace turnery::ui
