#include "play/ChiselOutline.h"

#include <cmath>
#include <numbers>
#include <string>

namespace turnery {

namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

float PositiveValue(const Assets::Value& value) {
    const float number = value.Float();
    if (!(number > 0.0f)) value.Fail("must be greater than 0");
    return number;
}

}  // namespace

std::vector<Vector2> ChiselOutline::BasePolygon() const {
    std::vector<Vector2> base;
    base.reserve(points.size());
    for (const Vector2& p : points) base.push_back(p + offset);
    return base;
}

ChiselOutline ChiselOutline::FromJson(const Assets::Value& value) {
    ChiselOutline outline;
    if (auto offset = value.OptionalMember("offset")) outline.offset = offset->Vec2();
    const Assets::Value points = value.Member("points");
    outline.points = points.Vec2Array();
    outline.dragRadius = PositiveValue(value.Member("dragRadius"));
    outline.maxDragSpeedNormal = PositiveValue(value.Member("maxDragSpeedNormal"));
    outline.maxDragSpeedContact = PositiveValue(value.Member("maxDragSpeedContact"));

    const std::vector<Vector2>& p = outline.points;
    const std::size_t n = p.size();
    if (n < 3) points.Fail("an outline needs at least three points, found " + std::to_string(n));
    // Convex and counter-clockwise: every corner turns left, and the turns add up to one full
    // turn (a polygon that winds twice turns left everywhere too).
    double turning = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 in = p[i] - p[(i + n - 1) % n];
        const Vector2 out = p[(i + 1) % n] - p[i];
        const float turn = Cross(in, out);
        if (!(turn > 0.0f)) {
            points.Element(i).Fail(
                "the outline must be convex and counter-clockwise (Y up), without repeated or "
                "collinear points; it does not turn left here");
        }
        turning += std::atan2(static_cast<double>(turn), static_cast<double>(glm::dot(in, out)));
    }
    if (std::fabs(turning - 2.0 * std::numbers::pi) > 1e-3) {
        points.Fail("the outline winds around more than once; it must be a simple convex polygon");
    }
    return outline;
}

std::optional<ChiselOutline> ChiselOutline::Load(std::string_view assetPath) {
    std::optional<Assets::Document> document = Assets::Load(assetPath);
    if (!document) return std::nullopt;
    return FromJson(document->Root());
}

}  // namespace turnery
