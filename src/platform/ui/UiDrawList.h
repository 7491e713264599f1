#pragma once
// UiDrawList: the interface's quads for one frame, in screen pixels, grouped into batches
// that share a texture. Graphics append to it; the renderer's interface pass draws it.
//
// Quads keep the order they were added in (later ones over earlier ones); a new batch starts
// only when the texture (or its size) changes, so a row of buttons with one picture is one draw. Clear()
// keeps the storage for the next frame.
//
// A clip rectangle (SetClip, from a RectMask above the graphic) cuts every quad added while it
// is set: the quad shrinks to the part inside and its texture coordinates shrink with it, so
// clipping costs no draw call and no state change in the renderer.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EventSystem.h"
#include "platform/core/Math.h"

namespace turnery {
class Texture;
}

namespace turnery::ui {

/// One corner of a quad.
struct UiVertex {
    /// Screen pixels from the lower-left corner.
    Vector2 position{0.0f};
    /// Texture coordinates, 0…1 from the texture's lower-left corner.
    Vector2 uv{0.0f};
    /// Tint multiplied with the texture, 0…1 straight (not premultiplied) alpha.
    Color color{1.0f};
};

class UiDrawList {
  public:
    /// Consecutive quads with one texture.
    struct Batch {
        /// The texture sampled; none samples white. Shared with the graphic that drew it.
        std::shared_ptr<Texture> texture;
        /// First vertex of the batch (four per quad) in Vertices().
        std::size_t firstVertex = 0;
        /// Quads in the batch.
        std::size_t quadCount = 0;
        /// The texture's size when the batch's coordinates were made, pixels.
        int textureWidth = 0;
        int textureHeight = 0;
    };

    /// Adds a quad covering `rect` (pixels) showing `uv` of `texture` tinted by `color`.
    /// Empty rectangles and fully transparent colours add nothing.
    void AddQuad(const std::shared_ptr<Texture>& texture, const ScreenRect& rect,
                 const ScreenRect& uv, const Color& color);
    /// Whether a texture was resized after quads were added with it (a glyph atlas that grew),
    /// so their texture coordinates, fractions of the old size, are stale.
    bool HasResizedTexture() const;
    /// Clips the quads added from now on to `clip` (pixels); none stops clipping.
    void SetClip(const std::optional<ScreenRect>& clip) { clip_ = clip; }
    /// The clip rectangle in force, or none.
    const std::optional<ScreenRect>& Clip() const { return clip_; }
    /// Forgets every quad and the clip; keeps the storage.
    void Clear();

    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    const std::vector<Batch>& Batches() const { return batches_; }
    std::size_t QuadCount() const { return vertices_.size() / 4; }

  private:
    std::vector<UiVertex> vertices_;
    std::vector<Batch> batches_;
    std::optional<ScreenRect> clip_;
};

/// The overlap of two rectangles (an empty one, size 0, when they do not overlap).
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b);

}  // namespace turnery::ui
