/*
 * Collects interface quads into one vertex array plus a list of batches, cutting each quad to the
 * clip rectangle on the way in. AddQuad extends the last batch or opens a new one, then appends
 * four vertices, so a batch's first vertex and quad count are enough to find its part of the
 * array. The texture size stored in each batch lets HasResizedTexture tell later whether the
 * coordinates still fit.
 */
#include "platform/ui/UiDrawList.h"

#include <algorithm>

#include "platform/render/Texture.h"

namespace turnery::ui {

ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    const Vector2 lo = glm::max(a.min, b.min);
    const Vector2 hi = glm::min(a.min + a.size, b.min + b.size);
    // The negated test also catches a NaN in either corner; edges that merely touch count as no
    // overlap.
    if (!(hi.x > lo.x && hi.y > lo.y)) return {lo, Vector2(0.0f)};
    return {lo, hi - lo};
}

void UiDrawList::AddQuad(const std::shared_ptr<Texture>& texture, const ScreenRect& shownRect,
                         const ScreenRect& shownUv, const Color& color) {
    ScreenRect rect = shownRect;
    ScreenRect uv = shownUv;
    // An empty rectangle skips clipping, which keeps the division by its size below away from
    // zero.
    if (clip_ && rect.size.x > 0.0f && rect.size.y > 0.0f) {
        rect = Intersect(shownRect, *clip_);
        // The same fractions of the picture as of the rectangle are cut away.
        const Vector2 perPixel = shownUv.size / shownRect.size;
        // A quad 100 pixels wide at x 0 showing 0 to 1, clipped to x 25 to 75, gets 0.01 per
        // pixel: uv starts at 0.25 and spans 0.5.
        uv.min = shownUv.min + (rect.min - shownRect.min) * perPixel;
        uv.size = rect.size * perPixel;
    }
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f || color.a <= 0.0f) return;
    const int width = texture ? texture->Width() : 0;
    const int height = texture ? texture->Height() : 0;
    if (batches_.empty() || batches_.back().texture != texture ||
        batches_.back().textureWidth != width || batches_.back().textureHeight != height) {
        batches_.push_back(Batch{texture, vertices_.size(), 0, width, height});
    }
    ++batches_.back().quadCount;
    const Vector2 lo = rect.min;
    const Vector2 hi = rect.min + rect.size;
    const Vector2 uvLo = uv.min;
    const Vector2 uvHi = uv.min + uv.size;
    // Lower-left, upper-left, upper-right, lower-right: two triangles 0-1-2 and 0-2-3.
    vertices_.push_back({lo, uvLo, color});
    vertices_.push_back({{lo.x, hi.y}, {uvLo.x, uvHi.y}, color});
    vertices_.push_back({hi, uvHi, color});
    vertices_.push_back({{hi.x, lo.y}, {uvHi.x, uvLo.y}, color});
}

bool UiDrawList::HasResizedTexture() const {
    return std::any_of(batches_.begin(), batches_.end(), [](const Batch& batch) {
        return batch.texture && (batch.texture->Width() != batch.textureWidth ||
                                 batch.texture->Height() != batch.textureHeight);
    });
}

void UiDrawList::Clear() {
    vertices_.clear();
    batches_.clear();
    clip_.reset();
}

}  // namespace turnery::ui
