// A kept piece as the showroom and its exported picture show it: painted one flat colour, a
// curved piece (a bead, a cove) shades smoothly down its length, with no bands where one side
// of its outline meets the next, and a V groove still shows a crisp line at its bottom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "game/ShowroomScene.h"
#include "showroom/OrbitCamera.h"
#include "showroom/Piece.h"
#include "showroom/PieceStudio.h"
#include "showroom/Showroom.h"

namespace turnery::testing {
namespace {

constexpr int kPicture = 480;

/// The outline r(x) from x −40 to 40 in sides `step` long.
template <typename Radius>
std::vector<Vector2> Sampled(Radius radius, float step) {
    std::vector<Vector2> outline;
    const int sides = static_cast<int>(std::lround(80.0f / step));
    for (int i = 0; i <= sides; ++i) {
        const float x = -40.0f + 80.0f * static_cast<float>(i) / static_cast<float>(sides);
        outline.emplace_back(x, radius(x));
    }
    return outline;
}

/// The brightness (sum of the three channels, averaged over the seven middle columns) of each
/// row the piece covers down the picture's middle, top end first; the rows of the end discs
/// and the silhouette's ends are left out.
std::vector<double> MiddleColumn(const Image& picture) {
    const Rgba back = ToRgba(PieceStudio::kBackground);
    const int middle = picture.width / 2;
    std::vector<double> rows;
    for (int y = 0; y < picture.height; ++y) {
        double sum = 0.0;
        bool piece = true;
        for (int x = middle - 3; x <= middle + 3; ++x) {
            const Rgba p = picture.Pixel(x, y);
            piece = piece && !Near(p, back, 3);
            sum += p[0] + p[1] + p[2];
        }
        if (piece) rows.push_back(sum / 7.0);
    }
    // A sixth at each end holds the discs and the rims beside them.
    const auto cut = static_cast<std::ptrdiff_t>(rows.size() / 6);
    return {rows.begin() + cut, rows.end() - cut};
}

/// The largest change of brightness from one row to the next.
double LargestStep(const std::vector<double>& rows) {
    double largest = 0.0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        largest = std::max(largest, std::abs(rows[i] - rows[i - 1]));
    }
    return largest;
}

class PieceShadingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        backend =
            std::make_unique<HeadlessBackend>(HeadlessBackend::Settings{64, 64, 1.0f / 60.0f, 0});
        studio = std::make_unique<PieceStudio>(ShowroomScene::WoodMaterial(),
                                               ShowroomScene::MeshSettings());
    }

    /// The exported picture's view of `outline`, painted all over in one blue, far from the
    /// background.
    Image Picture(const std::vector<Vector2>& outline) {
        Piece piece;
        piece.profile = outline;
        piece.paint.width = piece.paint.height = 4;
        for (int i = 0; i < 16; ++i) {
            piece.paint.rgba.insert(piece.paint.rgba.end(), {60, 110, 200, 255});
        }
        const OrbitCamera view(Showroom::FramingFor(piece, Showroom::kPictureFill));
        return studio->Picture(piece, view, kPicture);
    }

    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<PieceStudio> studio;
};

struct CurveCase {
    const char* name;
    std::vector<Vector2> outline;
};

void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class CurvedPieceTest : public PieceShadingTest, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(CurvedPieceTest, ShadesSmoothlyDownItsLength) {
    const std::vector<double> rows = MiddleColumn(Picture(GetParam().outline));
    ASSERT_GT(rows.size(), 150u) << "the piece must span the picture";
    // The light from above changes the shade down the whole curve...
    const auto [darkest, brightest] = std::minmax_element(rows.begin(), rows.end());
    EXPECT_GT(*brightest - *darkest, 60.0) << "the curve is lit differently along it";
    // ...a little at each row: by under 2 here. A side 4 units long is about 15 rows of the
    // picture; lit with each side's own flat normal, the shade stayed level along a side and
    // jumped by 10 to 18 where two sides met, a band each.
    EXPECT_LT(LargestStep(rows), 8.0) << "largest change between neighbouring rows";
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, CurvedPieceTest,
    ::testing::Values(
        // Sides 4 units long, each turned by up to 4° from the one before.
        CurveCase{
            "Bead",
            Sampled([](float x) { return 10.0f + 14.0f * std::cos(x / 40.0f * 1.4f); }, 4.0f)},
        CurveCase{
            "Cove",
            Sampled([](float x) { return 24.0f - 12.0f * std::cos(x / 40.0f * 1.4f); }, 4.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PieceShadingTest, AVGrooveKeepsACrispLineAtItsBottom) {
    // Flanks at 53° to the axis, meeting at radius 12 in the middle.
    const Image picture =
        Picture({{-40.0f, 20.0f}, {-6.0f, 20.0f}, {0.0f, 12.0f}, {6.0f, 20.0f}, {40.0f, 20.0f}});
    const std::vector<double> rows = MiddleColumn(picture);
    ASSERT_GT(rows.size(), 150u) << "the piece must span the picture";
    // The groove's rows: the middle fifth holds both flanks, and its bottom between them.
    const std::size_t from = rows.size() * 2 / 5, to = rows.size() * 3 / 5;
    const std::vector<double> groove(rows.begin() + static_cast<std::ptrdiff_t>(from),
                                     rows.begin() + static_cast<std::ptrdiff_t>(to));
    std::size_t bottom = 0;
    double step = 0.0;
    for (std::size_t i = 1; i < groove.size(); ++i) {
        if (std::abs(groove[i] - groove[i - 1]) > step) {
            step = std::abs(groove[i] - groove[i - 1]);
            bottom = i;
        }
    }
    // The flanks' shades two to four rows either side of the line.
    auto mean = [&](std::size_t a, std::size_t b) {
        double sum = 0.0;
        for (std::size_t i = a; i < b; ++i) sum += groove[i];
        return sum / static_cast<double>(b - a);
    };
    ASSERT_GE(bottom, 5u);
    ASSERT_LE(bottom + 5, groove.size());
    const double apart = std::abs(mean(bottom + 2, bottom + 5) - mean(bottom - 4, bottom - 1));
    EXPECT_GT(apart, 60.0) << "the two flanks face the light differently";
    // Crisp, the whole change (about 300) comes in one row; blended over the unit either
    // side that smooths a curve, it would come at under 10 a row.
    EXPECT_GT(step, 0.75 * apart)
        << "the change from one flank to the other is a line, not a blend";
}

}  // namespace
}  // namespace turnery::testing
