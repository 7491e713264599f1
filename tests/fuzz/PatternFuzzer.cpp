// Fuzz target of the pattern asset reader (Patterns/<n>.json). Bad text is an Assets::Error
// naming the file; a pattern that loads is one the accuracy measure and the silhouette can
// use: at least two transformed points within range, x never decreasing and spanning a
// length, a finite score of at most 1, two silhouette vertices per point.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "geometry/AccuracyEvaluator.h"
#include "geometry/PatternShape.h"

using namespace turnery;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PatternShape shape;
    try {
        const Assets::Document document = Assets::Parse(text, "Patterns/fuzz", "fuzz.json");
        shape = PatternShape::FromJson(document.Root());
    } catch (const Assets::Error& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("fuzz.json: "));
        return 0;
    }
    const std::vector<Vector2> points = shape.TransformedPoints();
    FUZZ_CHECK(points.size() >= 2);
    for (std::size_t i = 0; i < points.size(); ++i) {
        FUZZ_CHECK(std::fabs(points[i].x) <= kMaxSceneCoordinate);
        FUZZ_CHECK(std::fabs(points[i].y) <= kMaxSceneCoordinate);
        FUZZ_CHECK(i == 0 || points[i].x >= points[i - 1].x);
    }
    FUZZ_CHECK(points.back().x > points.front().x);
    const float score = AccuracyEvaluator::CalculateAccuracy(points, points, 10.0f);
    FUZZ_CHECK(std::isfinite(score) && score <= 1.0f);
    FUZZ_CHECK(PatternShape::BuildMeshFromShape(shape)->VertexCount() == 2 * points.size());
    return 0;
}
