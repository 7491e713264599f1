/*
 * Reads a chisel's polygon and drag limits from JSON and rejects shapes the cut cannot use.
 * FromJson checks the polygon with the offset added, as BasePolygon returns it, but stores the
 * points without it. Load opens the asset and hands its root to FromJson.
 */
#include "play/ChiselOutline.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "carving/ChiselShape.h"

namespace turnery {

namespace {

float PositiveValue(const Assets::Value& value) {
    const float number = value.Float();
    // Written as a negated comparison so that NaN fails as well as zero and negative numbers.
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
    if (auto offset = value.OptionalMember("offset")) outline.offset = offset->Point();
    const Assets::Value points = value.Member("points");
    outline.points = points.PointArray();
    outline.dragRadius = PositiveValue(value.Member("dragRadius"));
    outline.maxDragSpeedNormal = PositiveValue(value.Member("maxDragSpeedNormal"));
    outline.maxDragSpeedContact = PositiveValue(value.Member("maxDragSpeedContact"));

    // Checked as the chisel sweeps it: offset added, repeated points dropped (a point written
    // twice, or the first point written again to close the ring, is the same polygon).
    const std::vector<Vector2> given = outline.BasePolygon();
    // The range is checked before repeats are dropped, so the index still matches the JSON array
    // and the error names the right element.
    if (const std::optional<std::size_t> i = ChiselShape::FindPointOutOfRange(given)) {
        const int limit = static_cast<int>(kMaxSceneCoordinate);
        points.Element(*i).Fail("lies outside " + std::to_string(-limit) + " to " +
                                std::to_string(limit) + " with the offset added");
    }
    // Dropping points shifts the later ones, so kept maps each index in base back to its index in
    // the file.
    std::vector<std::size_t> kept;
    const std::vector<Vector2> base = ChiselShape::WithoutRepeatedPoints(given, &kept);
    std::vector<Vector2> authored;
    authored.reserve(kept.size());
    // Copied from the authored points, not from base, which already contains the offset;
    // BasePolygon would otherwise add it twice.
    for (std::size_t i : kept) authored.push_back(outline.points[i]);
    // Counted before the shorter list replaces the points, for the error text: A, B, A has 3
    // authored points but 2 in base, so the message adds that repeats were dropped.
    const std::size_t authoredCount = outline.points.size();
    outline.points = std::move(authored);

    using Kind = ChiselShape::OutlineFault::Kind;
    const std::optional<ChiselShape::OutlineFault> fault =
        ChiselShape::FindOutlineFault(base, /*allowStraightCorners=*/false);
    if (fault) {
        switch (fault->kind) {
            case Kind::TooFewPoints:
                points.Fail("an outline needs at least three points, found " +
                            std::to_string(base.size()) +
                            (base.size() == authoredCount ? "" : " once repeats are dropped"));
            case Kind::OutOfRange:     // checked above
            case Kind::RepeatedPoint:  // dropped above
            case Kind::TurnsRight:
                // The fault's index counts points in base, hence the step through kept to reach
                // the element as written.
                points.Element(kept[fault->point])
                    .Fail(
                        "the outline must be convex and counter-clockwise (Y up), without "
                        "collinear points; it does not turn left here");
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
    // A missing asset is no error here; ChiselTable::FromJson turns the empty result into one that
    // names the reference.
    if (!document) return std::nullopt;
    return FromJson(document->Root());
}

}  // namespace turnery
