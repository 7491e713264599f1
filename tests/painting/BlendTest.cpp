// How a stroke's colour meets the old paint: the brush texture times the brush colour, laid
// over the old paint by the product of their alphas, as a coat of paint over paint.
#include <gtest/gtest.h>

#include <string>

#include "PaintingFixture.h"

namespace turnery::testing {
namespace {

struct BlendCase {
    const char* name;
    /// A first coat painted with a solid brush of this colour, if its alpha is above 0.
    Color firstCoat;
    Color brushTexel;
    Color brushColor;
    Color expected;
};

void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }

class BlendTest : public PaintingTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTest, SeenTexelsUnderTheBrushTakeTheBlend) {
    const BlendCase& c = GetParam();
    Start({}, -30.0f);
    painter->brushSize = 80.0f;
    const Vector2 centre(128.0f, 128.0f);
    if (c.firstCoat.a > 0.0f) {
        painter->brushTexture = SolidBrush(Color(1.0f));
        painter->color = c.firstCoat;
        painter->brushSize = 120.0f;  // wider, so the second stroke lies on it everywhere
        painter->PaintAt(centre);
        painter->brushSize = 80.0f;
    }
    painter->brushTexture = SolidBrush(c.brushTexel);
    painter->color = c.brushColor;
    painter->PaintAt(centre);

    const Image paint = Paint();
    const std::vector<TexelSurface> texels = MapTexels(*controller->mesh, kTextureSize);
    int checked = 0;
    int wrong = 0;
    const Rgba expected = {std::uint8_t(std::lround(c.expected.r * 255)),
                           std::uint8_t(std::lround(c.expected.g * 255)),
                           std::uint8_t(std::lround(c.expected.b * 255)),
                           std::uint8_t(std::lround(c.expected.a * 255))};
    for (std::size_t i = 0; i < texels.size(); ++i) {
        if (!texels[i].covered || Facing(texels[i]) < 0.1f) continue;
        const Vector3 s = ScreenOf(texels[i].position);
        if (std::abs(s.x - centre.x) > 30.0f || std::abs(s.y - centre.y) > 30.0f) continue;
        ++checked;
        const Rgba p = At(paint, int(i));
        bool near = true;
        for (int k = 0; k < 4; ++k) near = near && std::abs(int(p[k]) - int(expected[k])) <= 3;
        if (!near && wrong++ < 3) {
            ADD_FAILURE() << "texel " << i << " is (" << int(p[0]) << ", " << int(p[1]) << ", "
                          << int(p[2]) << ", " << int(p[3]) << "), expected (" << int(expected[0])
                          << ", " << int(expected[1]) << ", " << int(expected[2]) << ", "
                          << int(expected[3]) << ")";
        }
    }
    EXPECT_GT(checked, 100);
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Blends, BlendTest,
    ::testing::Values(
        BlendCase{"ColourOnBlank",
                  {0, 0, 0, 0},
                  {1, 1, 1, 1},
                  {0.2f, 0.4f, 0.6f, 1},
                  {0.2f, 0.4f, 0.6f, 1}},
        // A soft edge over blank paint keeps the brush's colour: no pale fringe from the white.
        BlendCase{"HalfAlphaOnBlankKeepsTheColour",
                  {0, 0, 0, 0},
                  {1, 1, 1, 0.5f},
                  {0.8f, 0.1f, 0.1f, 1},
                  {0.8f, 0.1f, 0.1f, 0.5f}},
        BlendCase{
            "HalfAlphaOverOpaque", {0, 0, 1, 1}, {1, 1, 1, 0.5f}, {1, 0, 0, 1}, {0.5f, 0, 0.5f, 1}},
        // A decal under a white brush shows its own colours.
        BlendCase{"DecalColoursUnderWhite",
                  {0, 0, 0, 0},
                  {0.2f, 0.8f, 0.3f, 1},
                  {1, 1, 1, 1},
                  {0.2f, 0.8f, 0.3f, 1}},
        BlendCase{"TextureTimesColour",
                  {0, 0, 0, 0},
                  {0.5f, 1, 0.5f, 1},
                  {1, 0.5f, 0.8f, 1},
                  {0.5f, 0.5f, 0.4f, 1}},
        BlendCase{"BothAlphasWeigh",
                  {0, 0, 1, 1},
                  {1, 1, 1, 0.5f},
                  {1, 0, 0, 0.5f},
                  {0.25f, 0, 0.75f, 1}},
        BlendCase{"CoatOverAHalfCoat",
                  {0, 0, 1, 0.5f},
                  {1, 1, 1, 0.5f},
                  {1, 0, 0, 1},
                  {2.0f / 3, 0, 1.0f / 3, 0.75f}},
        BlendCase{"TransparentBrushChangesNothing",
                  {0, 1, 0, 1},
                  {1, 1, 1, 0},
                  {1, 0, 0, 1},
                  {0, 1, 0, 1}}),
    [](const ::testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace turnery::testing
