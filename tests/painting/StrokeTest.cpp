// Where a stroke lands: each paint texel is judged by the surface point it stands for, seen
// through the camera, against the brush square on screen (clipped to the screen), the side
// of the piece the camera sees, and the place within the brush it should have sampled.
#include <gtest/gtest.h>

#include <string>

#include "PaintingFixture.h"

namespace turnery::testing {
namespace {

struct StrokeCase {
    const char* name;
    PaintScreen screen;
    float cameraZ;
    /// Rotation of the workpiece, Euler degrees.
    Vector3 rotation;
    /// Pointer as fractions of the screen.
    Vector2 pointer;
    float brushSize;
    /// Least number of texels the stroke must certainly paint.
    int minimumPainted;
    /// Scale of the workpiece along its own axes.
    Vector3 scale{1.0f};
};

void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }

class StrokeTest : public PaintingTest, public ::testing::WithParamInterface<StrokeCase> {
  protected:
    static constexpr float kMarginPixels = 1.5f;
    static constexpr float kFacingMargin = 0.08f;
    static constexpr float kBrushUVTolerance = 0.05f;
};

TEST_P(StrokeTest, PaintsExactlyTheSeenSurfaceUnderTheClippedSquareWithTheBrushInPlace) {
    const StrokeCase& c = GetParam();
    Start(c.screen, c.cameraZ);
    Workpiece().SetLocalEulerAngles(c.rotation);
    Workpiece().SetLocalScale(c.scale);
    painter->brushSize = c.brushSize;
    painter->brushTexture = GradientBrush();
    const Vector2 pointer(c.pointer.x * c.screen.width, c.pointer.y * c.screen.height);
    painter->PaintAt(pointer);

    const Image paint = Paint();
    const std::vector<TexelSurface> texels = MapTexels(*controller->mesh, kTextureSize);
    // Whether a texel lies within `reach` texels of a covered one, across the wrap.
    std::vector<bool> nearCovered(texels.size(), false);
    const int reach = PaintingController::kBleedTexels + 2;
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            if (!texels[y * kTextureSize + x].covered) continue;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int nx = (x + dx + kTextureSize) % kTextureSize;
                    const int ny = (y + dy + kTextureSize) % kTextureSize;
                    nearCovered[ny * kTextureSize + nx] = true;
                }
            }
        }
    }

    // The clipped square in pixels.
    const float half = c.brushSize * 0.5f;
    const float x0 = std::max(0.0f, pointer.x - half),
                x1 = std::min(float(c.screen.width), pointer.x + half);
    const float y0 = std::max(0.0f, pointer.y - half),
                y1 = std::min(float(c.screen.height), pointer.y + half);

    int mustPaint = 0;
    int wrongPainted = 0, missed = 0, misplaced = 0, strayOutside = 0;
    for (std::size_t i = 0; i < texels.size(); ++i) {
        const Rgba p = At(paint, int(i));
        const bool painted = p[3] > 0;
        const TexelSurface& s = texels[i];
        if (!s.covered) {
            if (painted && !nearCovered[i]) ++strayOutside;
            continue;
        }
        const Vector3 screen = ScreenOf(s.position);
        const float facing = Facing(s);
        const bool inside = screen.x >= x0 + kMarginPixels && screen.x <= x1 - kMarginPixels &&
                            screen.y >= y0 + kMarginPixels && screen.y <= y1 - kMarginPixels;
        const bool outside = screen.x < x0 - kMarginPixels || screen.x > x1 + kMarginPixels ||
                             screen.y < y0 - kMarginPixels || screen.y > y1 + kMarginPixels;
        if (inside && facing > kFacingMargin) {
            ++mustPaint;
            if (!painted) {
                ++missed;
                continue;
            }
            // The brush's own place: (screen − square corner) / side, never rescaled.
            const float bu = (screen.x - (pointer.x - half)) / c.brushSize;
            const float bv = (screen.y - (pointer.y - half)) / c.brushSize;
            if (std::abs(p[0] / 255.0f - bu) > kBrushUVTolerance ||
                std::abs(p[1] / 255.0f - bv) > kBrushUVTolerance) {
                if (misplaced++ < 3) {
                    ADD_FAILURE() << "texel " << i << " took brush (" << p[0] / 255.0f << ", "
                                  << p[1] / 255.0f << "), expected (" << bu << ", " << bv << ")";
                }
            }
        } else if ((outside || facing < -kFacingMargin) && painted) {
            if (wrongPainted++ < 3) {
                ADD_FAILURE() << "texel (" << i % kTextureSize << ", " << i / kTextureSize
                              << ") painted at screen (" << screen.x << ", " << screen.y
                              << ") facing " << facing;
            }
        }
    }
    EXPECT_GE(mustPaint, c.minimumPainted) << "the case does not test much";
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(wrongPainted, 0);
    EXPECT_EQ(misplaced, 0);
    EXPECT_EQ(strayOutside, 0) << "paint far from every texture region";
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, StrokeTest,
    ::testing::Values(
        // The piece fills the screen at z = −30; at −60 all of it is in view.
        StrokeCase{"CentreOfTheSide", {256, 256}, -30.0f, {0, 0, 0}, {0.5f, 0.5f}, 50.0f, 90},
        StrokeCase{"OffTheLeftEdge", {256, 256}, -30.0f, {0, 0, 0}, {0.04f, 0.5f}, 50.0f, 60},
        StrokeCase{"OffTheBottomEdge", {256, 256}, -30.0f, {0, 0, 0}, {0.6f, 0.02f}, 50.0f, 60},
        StrokeCase{
            "OffTheTopRightCorner", {256, 256}, -30.0f, {0, 0, 0}, {0.98f, 0.97f}, 60.0f, 30},
        StrokeCase{"WideScreenKeepsThePixelSize",
                   {400, 200},
                   -30.0f,
                   {0, 0, 0},
                   {0.4f, 0.55f},
                   50.0f,
                   150},
        StrokeCase{"AcrossTheSeam", {256, 256}, -30.0f, {180, 0, 0}, {0.5f, 0.5f}, 50.0f, 90},
        StrokeCase{"OverTheEndCap", {256, 256}, -60.0f, {0, 90, 0}, {0.5f, 0.5f}, 50.0f, 120},
        StrokeCase{"OverTheStartCap", {256, 256}, -60.0f, {0, -90, 0}, {0.45f, 0.55f}, 40.0f, 70},
        StrokeCase{"WholePieceOnlyItsNearSide",
                   {256, 256},
                   -60.0f,
                   {0, 0, 0},
                   {0.5f, 0.5f},
                   2000.0f,
                   5000},
        StrokeCase{"TiltedPiece", {256, 256}, -45.0f, {30, 20, 10}, {0.55f, 0.45f}, 70.0f, 400},
        // Turned about an oblique axis and squashed across its axis, so that a normal carried
        // by anything but the inverse transpose leans the wrong way: stretches of the seen
        // side would count as facing away and stay bare, and a rim of the far side beside the
        // outline would count as facing the camera and take paint.
        StrokeCase{"ObliqueSquashedPiece",
                   {256, 256},
                   -60.0f,
                   {50, 40, 30},
                   {0.5f, 0.5f},
                   2000.0f,
                   15000,
                   {1.0f, 2.0f, 0.4f}}),
    [](const ::testing::TestParamInfo<StrokeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace turnery::testing
