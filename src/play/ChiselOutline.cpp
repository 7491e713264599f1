#include "play/ChiselOutline.h"

#include <optional>
#include <string>

#include "carving/ChiselShape.h"

namespace turnery {

namespace {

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

    using Kind = ChiselShape::OutlineFault::Kind;
    const std::optional<ChiselShape::OutlineFault> fault =
        ChiselShape::FindOutlineFault(outline.points, /*allowStraightCorners=*/false);
    if (fault) {
        switch (fault->kind) {
            case Kind::TooFewPoints:
                points.Fail("an outline needs at least three points, found " +
                            std::to_string(outline.points.size()));
            case Kind::TurnsRight:
                points.Element(fault->point)
                    .Fail(
                        "the outline must be convex and counter-clockwise (Y up), without "
                        "repeated or collinear points; it does not turn left here");
            case Kind::WindsMoreThanOnce:
                points.Fail(
                    "the outline winds around more than once; it must be a simple convex "
                    "polygon");
            case Kind::NotCounterClockwise:
                points.Fail("the outline encloses no area counter-clockwise (Y up)");
        }
    }
    return outline;
}

std::optional<ChiselOutline> ChiselOutline::Load(std::string_view assetPath) {
    std::optional<Assets::Document> document = Assets::Load(assetPath);
    if (!document) return std::nullopt;
    return FromJson(document->Root());
}

}  // namespace turnery
