// A canvas's colours become bytes as std::lround of the clamped channel times 255 (half away
// from zero), in every channel, whatever the converter does to be quick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/PictureCanvas.h"

namespace turnery {
namespace {

std::uint8_t Reference(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

TEST(PictureCanvasBytes, ChannelsRoundHalfAwayFromZeroAndClamp) {
    // Whole and half steps (2.5 rounds to 3, not to the even 2), the ends, and values beyond.
    std::vector<float> values = {0.0f, 1.0f, -0.3f, 1.7f, 128.0f / 255.0f};
    for (int step = 0; step <= 510; ++step) values.push_back(static_cast<float>(step) / 510.0f);
    for (float v : {0.5f, 1.5f, 2.5f, 127.5f, 254.5f}) {
        values.push_back(v / 255.0f);
        values.push_back(std::nextafter(v / 255.0f, 0.0f));
        values.push_back(std::nextafter(v / 255.0f, 1.0f));
    }
    PictureCanvas canvas(static_cast<int>(values.size()), 1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const float x = static_cast<float>(i);
        // An opaque fill of pixel i alone keeps its colour exactly.
        canvas.Fill([x](Vector2 p) { return std::abs(p.x - (x + 0.5f)) < 0.25f ? -1.0f : 1.0f; },
                    Color(values[i], 1.0f - values[i], values[i], 1.0f), 0.1f);
    }
    const std::shared_ptr<Texture> texture = canvas.ToTexture("test:bytes");
    const std::vector<std::uint8_t>& bytes = texture->Pixels();
    ASSERT_EQ(bytes.size(), values.size() * 4);
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "value " << values[i]);
        EXPECT_EQ(bytes[i * 4 + 0], Reference(values[i]));
        EXPECT_EQ(bytes[i * 4 + 1], Reference(1.0f - values[i]));
        EXPECT_EQ(bytes[i * 4 + 3], 255);
    }
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[4], 255);
    EXPECT_EQ(bytes[8], 0);
    EXPECT_EQ(bytes[12], 255);
    EXPECT_EQ(bytes[16], 128);
}

TEST(PictureCanvasBytes, AnUntouchedCanvasIsTransparentBlack) {
    PictureCanvas canvas(3, 2);
    EXPECT_EQ(canvas.ToTexture("test:empty")->Pixels(), std::vector<std::uint8_t>(3 * 2 * 4, 0));
}

/// One shape drawn both ways: over the whole canvas, and limited to its bounding box.
struct BoundedCase {
    const char* name;
    PictureCanvas::Distance shape;
    PictureCanvas::Box bounds;
    float softness;
};

TEST(PictureCanvasBounds, ABoundedFillPaintsTheSamePictureAsAWholeCanvasFill) {
    const std::vector<Vector2> star = {{30, 8}, {36, 26}, {54, 26}, {40, 37}, {46, 56},
                                       {30, 44}, {14, 56}, {20, 37}, {6, 26}, {24, 26}};
    const std::vector<BoundedCase> cases = {
        {"circle", [](Vector2 p) { return PictureCanvas::Circle(p, {40, 30}, 12); },
         {{28, 18}, {52, 42}}, 1.0f},
        {"feathered rounded box",
         [](Vector2 p) { return PictureCanvas::RoundedBox(p, {48, 24}, {20, 9}, 5); },
         {{28, 15}, {68, 33}}, 9.0f},
        {"star polygon", [&](Vector2 p) { return PictureCanvas::Polygon(p, star); },
         {{6, 8}, {54, 56}}, 1.0f},
        {"thick segment", [](Vector2 p) { return PictureCanvas::Segment(p, {10, 50}, {70, 12}, 4); },
         {{6, 8}, {74, 54}}, 2.0f},
        {"grown circle cut by a band",
         [](Vector2 p) {
             return std::max(PictureCanvas::Circle(p, {40, 32}, 20) - 3.0f, std::abs(p.y - 38) - 6);
         },
         {{17, 9}, {63, 55}}, 14.0f},
        // Boxes that run off the canvas, on the near corner and the far one.
        {"circle over the lower-left corner",
         [](Vector2 p) { return PictureCanvas::Circle(p, {3, 2}, 15); }, {{-12, -13}, {18, 17}},
         1.0f},
        {"circle over the upper-right corner",
         [](Vector2 p) { return PictureCanvas::Circle(p, {78, 62}, 10); }, {{68, 52}, {88, 72}},
         3.0f},
        {"circle off the canvas", [](Vector2 p) { return PictureCanvas::Circle(p, {-30, 30}, 8); },
         {{-38, 22}, {-22, 38}}, 1.0f},
    };
    for (const BoundedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Over a half-transparent ground, so the blending of both fills is compared too.
        const auto ground = [](Vector2 p) { return PictureCanvas::Circle(p, {44, 30}, 26); };
        PictureCanvas whole(80, 64), bounded(80, 64);
        for (PictureCanvas* canvas : {&whole, &bounded}) {
            canvas->Fill(ground, Color(0.2f, 0.5f, 0.9f, 0.6f), 4.0f);
        }
        const Color paint(0.9f, 0.6f, 0.3f, 0.8f);
        whole.Fill(c.shape, paint, c.softness);
        bounded.Fill(c.shape, paint, c.softness, c.bounds);
        PictureCanvas groundOnly(80, 64);
        groundOnly.Fill(ground, Color(0.2f, 0.5f, 0.9f, 0.6f), 4.0f);
        const std::vector<std::uint8_t> expected = whole.ToTexture("test:whole")->Pixels();
        EXPECT_EQ(bounded.ToTexture("test:bounded")->Pixels(), expected);
        if (std::string(c.name) != "circle off the canvas") {
            EXPECT_NE(groundOnly.ToTexture("test:ground")->Pixels(), expected) << "shape unseen";
        }
    }
}

TEST(PictureCanvasBounds, PixelsFarOutsideTheBoxAreLeftAlone) {
    // A box over the left half of a wide bar: the bar's right end stays unpainted, its left
    // end is painted as a whole-canvas fill paints it.
    const auto bar = [](Vector2 p) { return PictureCanvas::RoundedBox(p, {32, 8}, {28, 4}, 0); };
    PictureCanvas whole(64, 16), cut(64, 16);
    whole.Fill(bar, Color(1.0f), 1.0f);
    cut.Fill(bar, Color(1.0f), 1.0f, {{4, 4}, {30, 12}});
    const std::vector<std::uint8_t> a = whole.ToTexture("test:whole")->Pixels();
    const std::vector<std::uint8_t> b = cut.ToTexture("test:cut")->Pixels();
    const auto alpha = [](const std::vector<std::uint8_t>& px, int x, int y) {
        return px[(static_cast<std::size_t>(y) * 64 + x) * 4 + 3];
    };
    EXPECT_EQ(alpha(a, 50, 8), 255);
    EXPECT_EQ(alpha(b, 50, 8), 0);
    for (int x = 0; x < 30; ++x) EXPECT_EQ(alpha(b, x, 8), alpha(a, x, 8)) << x;
}

TEST(PictureCanvasBounds, ABoxWithNoNumberForAnEdgeLeavesThatSideOpen) {
    const auto dot = [](Vector2 p) { return PictureCanvas::Circle(p, {12, 6}, 3); };
    const float nan = std::nanf("");
    PictureCanvas whole(16, 12), open(16, 12);
    whole.Fill(dot, Color(1.0f), 1.0f);
    open.Fill(dot, Color(1.0f), 1.0f, {{nan, 0}, {nan, nan}});
    EXPECT_EQ(open.ToTexture("test:open")->Pixels(), whole.ToTexture("test:whole")->Pixels());
}

}  // namespace
}  // namespace turnery
