// Fuzz target of the chisel outline asset reader (Chisels/<name>.json). Bad text is an
// Assets::Error naming the file; an outline that loads is one the swept hull can use as it is
// swept: offset added, in range, no repeated points, convex and counter-clockwise, with
// positive drag values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "carving/ChiselShape.h"
#include "play/ChiselOutline.h"

using namespace turnery;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ChiselOutline outline;
    try {
        const Assets::Document document = Assets::Parse(text, "Chisels/fuzz", "fuzz.json");
        outline = ChiselOutline::FromJson(document.Root());
    } catch (const Assets::Error& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("fuzz.json: "));
        return 0;
    }
    const std::vector<Vector2> base = outline.BasePolygon();
    FUZZ_CHECK(!ChiselShape::FindPointOutOfRange(base));
    FUZZ_CHECK(ChiselShape::WithoutRepeatedPoints(base).size() == base.size());
    FUZZ_CHECK(!ChiselShape::FindOutlineFault(base, /*allowStraightCorners=*/false));
    // What the chisel component checks at its start accepts it too.
    FUZZ_CHECK(!ChiselShape::FindOutlineFault(base, /*allowStraightCorners=*/true));
    for (float value :
         {outline.dragRadius, outline.maxDragSpeedNormal, outline.maxDragSpeedContact}) {
        FUZZ_CHECK(std::isfinite(value) && value > 0.0f);
    }
    return 0;
}
