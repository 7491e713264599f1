/*
 * Reads a pattern from JSON, checks it as it will be used, after scale and offset, and turns it
 * into points or a mesh on request. Load hands the document root to FromJson, whose result keeps
 * raw points, scale and offset apart; TransformedPoints combines them anew at each call. One
 * process-wide slot holds the current pattern, and loading does not touch it.
 */
#include "geometry/PatternShape.h"

#include <cmath>
#include <string>
#include <utility>

#include "geometry/SilhouetteMesh.h"

namespace turnery {

namespace {

std::shared_ptr<const PatternShape>& CurrentPattern() {
    static std::shared_ptr<const PatternShape> current;
    return current;
}

}  // namespace

// Hands out shared ownership, so a pattern a caller still holds outlives a later SetCurrent.
std::shared_ptr<const PatternShape> PatternShape::Current() { return CurrentPattern(); }

void PatternShape::SetCurrent(std::shared_ptr<const PatternShape> pattern) {
    CurrentPattern() = std::move(pattern);
}

std::vector<Vector2> PatternShape::TransformedPoints() const {
    std::vector<Vector2> transformed;
    transformed.reserve(points.size());
    for (const Vector2& p : points) {
        transformed.emplace_back(p.x * scale.x + offset.x, p.y * scale.y + offset.y);
    }
    return transformed;
}

std::unique_ptr<Mesh> PatternShape::BuildMeshFromShape(const PatternShape& shape) {
    auto mesh = std::make_unique<Mesh>();
    SilhouetteMesh::Fill(*mesh, shape.TransformedPoints());
    return mesh;
}

PatternShape PatternShape::FromJson(const Assets::Value& value) {
    PatternShape shape;
    if (auto offset = value.OptionalMember("offset")) shape.offset = offset->Point();
    if (auto scale = value.OptionalMember("scale")) shape.scale = scale->Vec2();
    const Assets::Value points = value.Member("points");
    shape.points = points.PointArray();
    if (shape.points.size() < 2) {
        points.Fail("a pattern needs at least two points, found " +
                    std::to_string(shape.points.size()));
    }
    // Checked as the accuracy measure will read them: after scale and offset.
    const int limit = static_cast<int>(kMaxSceneCoordinate);
    // A negative scale.x reverses the order: x of 0 and 10 with scale -1 become 0 and -10, so the
    // second point is rejected below.
    const std::vector<Vector2> transformed = shape.TransformedPoints();
    for (std::size_t i = 0; i < transformed.size(); ++i) {
        const Vector2 p = transformed[i];
        // The negated <= also rejects NaN, for which every such comparison is false.
        if (!(std::fabs(p.x) <= kMaxSceneCoordinate && std::fabs(p.y) <= kMaxSceneCoordinate)) {
            points.Element(i).Fail("lies outside " + std::to_string(-limit) + " to " +
                                   std::to_string(limit) + " after scale and offset");
        }
        // Equal x is a shoulder, a vertical step of the profile.
        if (i > 0 && p.x < transformed[i - 1].x) {
            points.Element(i).Fail("x must not be less than the previous point's x (" +
                                   std::to_string(transformed[i - 1].x) +
                                   ") after scale and offset");
        }
    }
    // The loop has proven the order, so comparing the two ends is enough: x of 5, 5, 5 passes the
    // loop but fails here, since no point could lie strictly inside that range when scored.
    if (!(transformed.back().x > transformed.front().x)) {
        points.Fail("the points span no length along the axis: every x is " +
                    std::to_string(transformed.front().x) + " after scale and offset");
    }
    return shape;
}

std::optional<PatternShape> PatternShape::Load(std::string_view assetPath) {
    std::optional<Assets::Document> document = Assets::Load(assetPath);
    if (!document) return std::nullopt;
    return FromJson(document->Root());
}

}  // namespace turnery
