/*
 * Draws a sprite as a single quad, optionally cut to a fraction of its width.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

namespace turnery::ui {

void Image::SetNativeSize() {
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!rect || !sprite.texture) return;
    rect->sizeDelta = sprite.TexelRect().size;
    rect->pivot = sprite.pivot;
}

void Image::Populate(UiDrawList& list, const ScreenRect& screenRect, float) const {
    ScreenRect rect = screenRect;
    ScreenRect uv = sprite.UvRect();
    if (fillMethod == FillMethod::Horizontal) {
        // NaN would pass through std::clamp, so it counts as empty. Shrinking both widths crops
        // without squeezing: 0.25 of a 200 pixel rectangle shows the picture's first quarter, 50
        // pixels wide.
        const float fill = std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f);
        rect.size.x *= fill;
        uv.size.x *= fill;
    }
    list.AddQuad(sprite.texture, rect, uv, DrawColor());
}

}  // namespace turnery::ui
