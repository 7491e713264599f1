// The workpiece's shading follows the shape, not how many vertices describe it: a carved piece
// whose outline carries the clipper's short and tiny segments where two cuts met looks as the
// same shape does with a few long segments, with no line down it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "LatheSceneFixture.h"
#include "carving/MathExtension.h"
#include "carving/TurningController.h"
#include "game/LatheScene.h"

namespace turnery::testing {
namespace {

/// A piece's outline: (x, radius) points from the left end to the right.
using Outline = std::vector<Vector2>;

struct ShadingCase {
    const char* name;
    Outline detailed;  ///< the shape as the cut left it
    Outline plain;     ///< the same shape in long segments
};

void PrintTo(const ShadingCase& c, std::ostream* os) { *os << c.name; }

// Where two cuts met in the middle of a level-1 piece, as the bot's carve left it: short
// segments with slopes of a few hundredths either way and segments a few thousandths long.
const Outline kWhereCutsMet = {{-9.2502f, 15.3999f}, {-7.1003f, 15.2939f}, {-4.9504f, 15.2080f},
                               {-2.8003f, 15.1218f}, {-1.0007f, 15.0498f}, {-0.9980f, 15.0498f},
                               {-0.6504f, 15.0359f}, {-0.0300f, 15.0415f}, {0.6494f, 15.0359f},
                               {1.0454f, 15.0518f},  {1.0493f, 15.0518f},  {1.0500f, 15.0520f},
                               {2.7993f, 15.1218f},  {4.9495f, 15.2078f},  {7.0994f, 15.2939f},
                               {9.2495f, 15.3999f}};
const Outline kWhereCutsMetPlain = {{-9.2502f, 15.3999f}, {-4.9504f, 15.2080f},
                                    {-0.0300f, 15.0415f}, {4.9495f, 15.2078f},
                                    {9.2495f, 15.3999f}};

/// The outline with a long straight run to radius 24 at each end of the 90-long blank.
Outline WithEnds(const Outline& middle) {
    Outline o = {{-46.0f, 24.0f}, {-30.0f, 19.0f}, {-18.0f, 16.3f}};
    o.insert(o.end(), middle.begin(), middle.end());
    o.insert(o.end(), {{18.0f, 16.3f}, {30.0f, 19.0f}, {46.0f, 24.0f}});
    return o;
}

class WorkpieceShadingTest : public LatheSceneFixture,
                             public ::testing::WithParamInterface<ShadingCase> {
  protected:
    /// Cuts the blank down to `outline` (everything outside it, out to beyond the blank's
    /// radius 30, goes) and draws the third frame.
    Image Draw(const Outline& outline) {
        parts.controller->ResetState();
        const float r = MathExtension::CliperLibRatio;
        IntPolygon cut;
        // The profile lies below the axis: radius R is y = −R.
        for (const Vector2& p : outline) {
            cut.push_back({ClipperLib::cInt(std::lround(p.x * r)),
                           ClipperLib::cInt(std::lround(-p.y * r))});
        }
        cut.push_back({ClipperLib::cInt(46 * r), ClipperLib::cInt(-40 * r)});
        cut.push_back({ClipperLib::cInt(-46 * r), ClipperLib::cInt(-40 * r)});
        parts.controller->Clip(cut);
        // The piece spins: the same number of frames turns it the same way every time.
        parts.workpiece->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        return Frame();
    }
};

TEST_P(WorkpieceShadingTest, ThePieceLooksAsTheSameShapeInLongSegments) {
    const ShadingCase& c = GetParam();
    const Image plain = Draw(WithEnds(c.plain));
    const Image detailed = Draw(WithEnds(c.detailed));
    // Over the front of the middle, from x −12 to 12, between radii 5 above and below.
    const Vector3 a = parts.camera->WorldToScreenPoint({-12.0f, 5.0f, -14.0f});
    const Vector3 b = parts.camera->WorldToScreenPoint({12.0f, -5.0f, -14.0f});
    int worst = 0;
    for (int y = int(std::min(a.y, b.y)); y <= int(std::max(a.y, b.y)); ++y) {
        for (int x = int(std::min(a.x, b.x)); x <= int(std::max(a.x, b.x)); ++x) {
            const Rgba p = plain.Pixel(x, y);
            const Rgba d = detailed.Pixel(x, y);
            for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(p[k]) - int(d[k])));
        }
    }
    ASSERT_GT(std::abs(a.x - b.x), 20.0f) << "the compared patch must span pixels";
    EXPECT_LE(worst, 6) << "largest channel difference over the middle of the front";
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, WorkpieceShadingTest,
    ::testing::Values(ShadingCase{"WhereTwoCutsMet", kWhereCutsMet, kWhereCutsMetPlain}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace turnery::testing
