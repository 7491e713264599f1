// The workpiece's shading follows the shape, not how many vertices describe it: a carved piece
// whose outline carries the clipper's short and tiny segments where two cuts met looks as the
// same shape does with a few long segments, with no line down it; and a steep end carved by a
// wobbling hand, painted yellow, looks as one carved steadily, with no comb of stripes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "LatheSceneFixture.h"
#include "carving/MathExtension.h"
#include "carving/TurningController.h"
#include "game/LatheScene.h"
#include "game/PaintingSetup.h"
#include "painting/Painter.h"
#include "platform/render/Camera.h"
#include "support/WorkpieceSupport.h"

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

/// A round nose of radius 1.5, with the tool's body above it, dragged through the blank: from
/// outside the left end down to radius 11 at the end, up a steep slope (63°) to radius 24,
/// along the piece and down the right end the same way, in steps of about 0.6 units a frame. A
/// hand's drag wobbles each step by up to `wobble` units either way (the same wobble every run),
/// which leaves bumps a tenth high a step apart.
void CarveEnds(TurningController& controller, float wobble) {
    controller.ResetState();
    std::uint32_t seed = 12345u;
    auto jitter = [&] {
        seed = seed * 1664525u + 1013904223u;
        return wobble * (float(seed >> 8) / float(1u << 24) * 2.0f - 1.0f);
    };
    std::vector<Vector2> path{{-48.0f, 11.0f}};
    const Vector2 corners[] = {
        {-44.5f, 11.0f}, {-38.0f, 24.0f}, {38.0f, 24.0f}, {44.5f, 11.0f}, {48.0f, 11.0f}};
    for (const Vector2& to : corners) {
        const Vector2 from = path.back();
        const int steps = int(glm::length(to - from) / 0.6f) + 1;
        for (int i = 1; i <= steps; ++i) {
            Vector2 p = from + (to - from) * (float(i) / float(steps));
            if (i < steps) p += Vector2(jitter(), jitter());
            path.push_back(p);
        }
    }
    const float r = MathExtension::CliperLibRatio;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        std::vector<IntPoint> discs;
        for (const Vector2& c : {path[i], path[i + 1]}) {
            for (int k = 0; k < 32; ++k) {
                const float a = 6.2831853f * float(k) / 32.0f;
                // The profile lies below the axis: radius R is y = −R.
                discs.push_back({ClipperLib::cInt(std::lround((c.x + 1.5f * std::cos(a)) * r)),
                                 ClipperLib::cInt(std::lround(-(c.y + 1.5f * std::sin(a)) * r))});
            }
            // The tool's body above the nose, out beyond the blank.
            for (float side : {-1.5f, 1.5f}) {
                discs.push_back({ClipperLib::cInt(std::lround((c.x + side) * r)),
                                 ClipperLib::cInt(std::lround(-40.0f * r))});
            }
        }
        controller.Clip(test::ConvexHull(discs));
    }
}

// The stripes a carved piece painted yellow showed on its steep ends: the paint lies even
// there, but the rings' normals followed every bump a wobbling drag leaves, so ring after ring
// was lit brighter and darker, and the bright even yellow shows that shading as a comb.
using SteepEndShadingTest = LatheSceneFixture;

TEST_F(SteepEndShadingTest, AnEndCarvedByAWobblingDragLooksAsOneCarvedSteadily) {
    Painter& painter = PaintingSetup::AddPaint(engine, parts);
    painter.brushSize = 4000.0f;  // the whole side facing the camera
    painter.color = Color(0.98f, 0.85f, 0.2f, 1.0f);
    // Close to the left end, as a phone shows the piece while it is painted.
    parts.camera->transform().SetPosition({-34.0f, 0.0f, -110.0f});
    Frame();
    auto draw = [&](float wobble) {
        CarveEnds(*parts.controller, wobble);
        parts.workpiece->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        painter.PaintAt({kWidth * 0.5f, kHeight * 0.5f});
        parts.workpiece->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        return Frame();
    };
    const Image steady = draw(0.0f);
    const Image wobbly = draw(0.08f);
    // Over the front of the steep end and the run beside it, x −43 … −30, 6 units either side
    // of the middle (the end's radius is 12.5 at x −43).
    const Vector3 a = parts.camera->WorldToScreenPoint({-43.0f, 6.0f, -11.0f});
    const Vector3 b = parts.camera->WorldToScreenPoint({-30.0f, -6.0f, -23.0f});
    ASSERT_GT(std::abs(a.x - b.x), 40.0f) << "the compared patch must span pixels";
    int worst = 0;
    int yellow = 0;
    int pixels = 0;
    for (int y = int(std::min(a.y, b.y)); y <= int(std::max(a.y, b.y)); ++y) {
        for (int x = int(std::min(a.x, b.x)); x <= int(std::max(a.x, b.x)); ++x) {
            const Rgba p = steady.Pixel(x, y);
            const Rgba d = wobbly.Pixel(x, y);
            for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(p[k]) - int(d[k])));
            yellow += d[0] > d[2] + 60 && d[1] > d[2] + 40;
            ++pixels;
        }
    }
    EXPECT_EQ(yellow, pixels) << "the paint covers the end";
    EXPECT_LE(worst, 12) << "largest channel difference over the steep end";
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, WorkpieceShadingTest,
    ::testing::Values(ShadingCase{"WhereTwoCutsMet", kWhereCutsMet, kWhereCutsMetPlain}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace turnery::testing
