// A canvas's colours become bytes as std::lround of the clamped channel times 255 (half away
// from zero), in every channel, whatever the converter does to be quick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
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

}  // namespace
}  // namespace turnery
