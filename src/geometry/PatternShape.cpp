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
    if (auto offset = value.OptionalMember("offset")) shape.offset = offset->Vec2();
    if (auto scale = value.OptionalMember("scale")) shape.scale = scale->Vec2();
    const Assets::Value points = value.Member("points");
    shape.points = points.Vec2Array();
    if (shape.points.size() < 2) {
        points.Fail("a pattern needs at least two points, found " +
                    std::to_string(shape.points.size()));
    }
    const std::vector<Vector2> transformed = shape.TransformedPoints();
    for (std::size_t i = 0; i < transformed.size(); ++i) {
        if (!std::isfinite(transformed[i].x) || !std::isfinite(transformed[i].y)) {
            points.Element(i).Fail("not finite after scale and offset");
        }
        if (i > 0 && !(transformed[i].x > transformed[i - 1].x)) {
            points.Element(i).Fail("x must be greater than the previous point's x (" +
                                   std::to_string(transformed[i - 1].x) +
                                   ") after scale and offset");
        }
    }
    return shape;
}

std::optional<PatternShape> PatternShape::Load(std::string_view assetPath) {
    std::optional<Assets::Document> document = Assets::Load(assetPath);
    if (!document) return std::nullopt;
    return FromJson(document->Root());
}

}  // namespace turnery
