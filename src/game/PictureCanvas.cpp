#include "game/PictureCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace turnery {

PictureCanvas::PictureCanvas(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("PictureCanvas: width and height must be positive");
    }
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color(0.0f));
}

void PictureCanvas::Fill(const Distance& shape, const Color& color, float softness) {
    FillPixels(shape, color, std::max(softness, 0.1f), {0, width_, 0, height_});
}

PictureCanvas::PixelSpan PictureCanvas::SpanAround(const Box& bounds, float softness) const {
    // A pixel is painted only where the distance at its centre is under half the softness.
    const float grow = 0.5f * softness + 1.0f;
    // An edge that is not a number leaves that side unbounded.
    const auto first = [grow](float edge, int size) {
        if (std::isnan(edge)) return 0;
        return static_cast<int>(std::clamp(std::floor(edge - grow), 0.0f, static_cast<float>(size)));
    };
    const auto last = [grow](float edge, int size) {
        if (std::isnan(edge)) return size;
        return static_cast<int>(std::clamp(std::ceil(edge + grow), 0.0f, static_cast<float>(size)));
    };
    return {first(bounds.min.x, width_), last(bounds.max.x, width_), first(bounds.min.y, height_),
            last(bounds.max.y, height_)};
}

std::shared_ptr<Texture> PictureCanvas::ToTexture(const std::string& name) const {
    // Rounds half away from zero, as std::lround, without its call per channel: a float plus
    // 0.5 is exact in double, and truncating a non-negative double is its floor. A NaN channel
    // is 0, as lround's result cut to a byte was.
    std::vector<std::uint8_t> bytes(pixels_.size() * 4);
    std::uint8_t* out = bytes.data();
    for (const Color& c : pixels_) {
        for (int i = 0; i < 4; ++i) {
            const float scaled = std::clamp(c[i], 0.0f, 1.0f) * 255.0f;
            *out++ = scaled >= 0.0f
                         ? static_cast<std::uint8_t>(static_cast<int>(double{scaled} + 0.5))
                         : std::uint8_t{0};
        }
    }
    auto texture = Texture::FromPixels(width_, height_, std::move(bytes), name);
    texture->wrap = TextureWrap::Clamp;
    return texture;
}

float PictureCanvas::Circle(Vector2 p, Vector2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float PictureCanvas::RoundedBox(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    // Symmetry folds p into one quadrant, with q measured from the corner circle's centre. For
    // half {10, 10} and radius 2, a point 12 right of centre has q = {4, -8} and distance 4 + 0 -
    // 2 = 2.
    const Vector2 q = glm::abs(p - centre) - half + Vector2(radius);
    return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float PictureCanvas::Polygon(Vector2 p, const std::vector<Vector2>& points) {
    if (points.empty()) return 1e9f;
    float best = glm::dot(p - points[0], p - points[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 e = points[j] - points[i];
        const Vector2 w = p - points[i];
        const float ee = glm::dot(e, e);
        // A repeated point makes a zero-length edge; t = 0 then measures to the point itself.
        const float t = ee > 0.0f ? std::clamp(glm::dot(w, e) / ee, 0.0f, 1.0f) : 0.0f;
        const Vector2 b = w - e * t;
        best = std::min(best, glm::dot(b, b));
        // Crossing count along +x decides inside or out, whatever the winding.
        const bool above = p.y >= points[i].y;
        // One comparison includes equality and the other does not, so a vertex level with p is not
        // counted twice.
        const bool below = p.y < points[j].y;
        const bool left = e.x * w.y > e.y * w.x;
        if ((above && below && left) || (!above && !below && !left)) sign = -sign;
    }
    return sign * std::sqrt(best);
}

float PictureCanvas::Segment(Vector2 p, Vector2 a, Vector2 b, float radius) {
    const Vector2 ab = b - a;
    const float ll = glm::dot(ab, ab);
    // When a equals b, this leaves a circle about a.
    const float t = ll > 0.0f ? std::clamp(glm::dot(p - a, ab) / ll, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t)) - radius;
}

}  // namespace turnery
