#pragma once
// PictureCanvas: a small RGBA rasteriser for the pictures the game draws itself.
//
//   PictureCanvas canvas(128, 128);                       // transparent
//   canvas.Fill([](Vector2 p) { return PictureCanvas::Circle(p, {64, 64}, 50); },
//               Color(1, 1, 1, 1), /*softness=*/1.0f);
//   std::shared_ptr<Texture> picture = canvas.ToTexture("ui:swatch");
//
// Shapes are signed distance functions in pixels (negative inside): a pixel's coverage is
// read from the distance at its centre over `softness` pixels, which anti-aliases edges (1) or
// feathers them (more). Fills compose "over" what is already there. Pixel (0, 0) is the
// lower-left corner and rows run from the bottom, as Texture::FromPixels takes them.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace turnery {

class PictureCanvas {
  public:
    /// Signed distance in pixels from a point to a shape's edge, negative inside.
    using Distance = std::function<float(Vector2)>;

    /// A transparent canvas of width × height pixels; throws std::invalid_argument when a
    /// side is not positive.
    PictureCanvas(int width, int height);

    /// Width in pixels.
    int Width() const { return width_; }
    /// Height in pixels.
    int Height() const { return height_; }

    /// Paints `color` (straight alpha) over the pixels inside `shape`, edges blended over
    /// `softness` pixels (at least a tenth of one).
    void Fill(const Distance& shape, const Color& color, float softness = 1.0f);

    /// A rectangle in pixel coordinates (the canvas runs from (0, 0) to (Width, Height)).
    struct Box {
        Vector2 min;
        Vector2 max;
    };

    /// The same as Fill, but reads the shape only at pixels near `bounds`: those whose centres
    /// lie within it grown by half the softness and one pixel more (rounding's margin). The
    /// picture is the same as Fill's when, outside `bounds`, the shape's distance is at least
    /// the distance along x or along y to `bounds`, as it is for the distances below and for
    /// the max of several of them. `bounds` may reach beyond the canvas.
    /// Any callable from Vector2 to float serves as `shape`; a lambda is called directly.
    template <class Shape>
    void Fill(const Shape& shape, const Color& color, float softness, const Box& bounds) {
        softness = std::max(softness, 0.1f);
        FillPixels(shape, color, softness, SpanAround(bounds, softness));
    }

    /// The canvas as an 8-bit texture named `name` (clamped, bilinear).
    std::shared_ptr<Texture> ToTexture(const std::string& name) const;

    /// Distance to a circle.
    static float Circle(Vector2 p, Vector2 centre, float radius);
    /// Distance to a rectangle of half-size `half` about `centre` with corners of `radius`.
    static float RoundedBox(Vector2 p, Vector2 centre, Vector2 half, float radius);
    /// Distance to a simple polygon (any winding, convex or not).
    static float Polygon(Vector2 p, const std::vector<Vector2>& points);
    /// Distance to a segment thickened by `radius`.
    static float Segment(Vector2 p, Vector2 a, Vector2 b, float radius);

  private:
    /// Columns [x0, x1) and rows [y0, y1), all on the canvas.
    struct PixelSpan {
        int x0, x1, y0, y1;
    };

    /// The pixels a fill bounded by `bounds` reads.
    PixelSpan SpanAround(const Box& bounds, float softness) const;

    /// Paints the pixels of `span` (softness already at least its least).
    template <class Shape>
    void FillPixels(const Shape& shape, const Color& color, float softness, const PixelSpan& span) {
        for (int y = span.y0; y < span.y1; ++y) {
            Color* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
            for (int x = span.x0; x < span.x1; ++x) {
                const float d = shape(Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
                const float coverage = std::clamp(0.5f - d / softness, 0.0f, 1.0f);
                if (coverage > 0.0f) Over(row[x], color, coverage);
            }
        }
    }

    /// Composes `color` at `coverage` over `dst`.
    static void Over(Color& dst, const Color& color, float coverage) {
        const float a = color.a * coverage;
        const float outA = a + dst.a * (1.0f - a);
        if (outA <= 0.0f) return;
        const Vector3 rgb = (Vector3(color) * a + Vector3(dst) * dst.a * (1.0f - a)) / outA;
        dst = Color(rgb, outA);
    }

    int width_;
    int height_;
    /// Straight-alpha colours, one per pixel, rows from the bottom.
    std::vector<Color> pixels_;
};

}  // namespace turnery
