/*
 * Draws a chisel's button picture from its outline. Parts builds the blade and handle polygons,
 * Place derives one scale and centre from their common bounds, and Make maps both polygons to
 * pixels with that placement and paints them. Sharing the placement keeps the blade and handle
 * joined.
 */
#include "game/ChiselIcon.h"

#include <algorithm>
#include <limits>

#include "game/ChiselTemplates.h"
#include "game/PictureCanvas.h"
#include "play/ChiselOutline.h"

namespace turnery {

// The order is relied on: Make takes the blade from index 0 and the handle from index 1.
std::vector<std::vector<Vector2>> ChiselIcon::Parts(const ChiselOutline& outline) {
    std::vector<Vector2> blade =
        ChiselTemplates::BladeOutline(outline.BasePolygon(), ChiselTemplates::kBladeLength);
    std::vector<Vector2> handle =
        ChiselTemplates::HandleOutline(blade, ChiselTemplates::kHandleLength);
    return {std::move(blade), std::move(handle)};
}

ChiselIcon::Placement ChiselIcon::Place(const ChiselOutline& outline) {
    // The bounds start inverted so that the first point replaces both; lowest() is needed because
    // min() of a float is the smallest positive value.
    Vector2 low(std::numeric_limits<float>::max());
    Vector2 high(std::numeric_limits<float>::lowest());
    for (const auto& part : Parts(outline)) {
        for (const Vector2& p : part) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    }
    Placement placement;
    const float room = kSize - 2.0f * kMargin;
    // One scale for every chisel: the full shown height fills the room; only a tool wider
    // than it is tall shrinks to fit.
    const float shownHeight = ChiselTemplates::kBladeLength + ChiselTemplates::kHandleLength;
    // A tool twice as wide as the shown height gets half the usual scale.
    placement.pixelsPerUnit = room / std::max(shownHeight, high.x - low.x);
    placement.centre = (low + high) * 0.5f;
    return placement;
}

std::shared_ptr<Texture> ChiselIcon::Make(const ChiselOutline& outline, const std::string& name) {
    const Placement placement = Place(outline);
    const auto parts = Parts(outline);
    auto toPixels = [&](const std::vector<Vector2>& scene) {
        std::vector<Vector2> pixels;
        for (const Vector2& p : scene) pixels.push_back(placement.ToPixel(p));
        return pixels;
    };
    const std::vector<Vector2> blade = toPixels(parts[0]);
    const std::vector<Vector2> handle = toPixels(parts[1]);

    PictureCanvas canvas(kSize, kSize);
    // A dark rim a pixel wide keeps a thin blade readable over any button colour.
    const Color rim(0.12f, 0.1f, 0.09f, 1.0f);
    // Subtracting 1 from the distance grows the shape by a pixel: a point half a pixel outside
    // gives 0.5 - 1 = -0.5 and counts as inside. Both rims go down before either body, so the
    // blade's rim does not cover the handle's fill where they meet.
    canvas.Fill([&](Vector2 p) { return PictureCanvas::Polygon(p, handle) - 1.0f; }, rim);
    canvas.Fill([&](Vector2 p) { return PictureCanvas::Polygon(p, blade) - 1.0f; }, rim);
    canvas.Fill([&](Vector2 p) { return PictureCanvas::Polygon(p, handle); },
                Color(0.55f, 0.34f, 0.17f, 1.0f));
    canvas.Fill([&](Vector2 p) { return PictureCanvas::Polygon(p, blade); },
                Color(0.8f, 0.83f, 0.88f, 1.0f));
    return canvas.ToTexture(name);
}

}  // namespace turnery
