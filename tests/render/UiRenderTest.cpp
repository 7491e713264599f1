// The interface pass on the GPU: images with tint, sprite and fill, text glyphs where they
// belong, drawing order and batching, read back from a headless 108 × 192 screen (a tenth of
// the reference, so one pixel is ten reference pixels).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "UiCanvasFixture.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "platform/screen/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Text.h"

namespace turnery::ui {
namespace {

using turnery::testing::Near;
using turnery::testing::Rgba;
using turnery::testing::ToRgba;

class UiRenderTest : public turnery::testing::UiCanvasFixture {
  protected:
    /// An object under the canvas at reference (x, y) with a reference size, lower-left pivot.
    RectTransform& Place(const char* name, Vector2 at, Vector2 size, GameObject* parent = nullptr) {
        RectTransform& rect =
            RectTransform::CreateChild(parent ? *parent : canvas->gameObject(), name);
        rect.PlaceAt({0, 0}, size, at);
        return rect;
    }

    /// The box around pixels whose red is above half (text is drawn white on black).
    struct Box {
        int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1, count = 0;
    };
    static Box LitBox(const turnery::Image& image) {
        Box box;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (image.Pixel(x, y)[0] < 128) continue;
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y);
                ++box.count;
            }
        }
        return box;
    }

};

TEST_F(UiRenderTest, AHalfFilledTintedImageCoversTheLeftHalfOfItsRectangle) {
    // Screen pixels 20…80 by 50…90; filled half: 20…50.
    auto& image = Place("Bar", {200, 500}, {600, 400}).gameObject().AddComponent<Image>();
    image.color = Color(1.0f, 0.0f, 0.0f, 0.5f);
    image.fillMethod = FillMethod::Horizontal;
    image.fillAmount = 0.5f;
    const turnery::Image shot = Frame();
    const Rgba halfRed = ToRgba(Color(0.5f, 0.0f, 0.0f, 1.0f));  // over black, no camera
    const Rgba black = ToRgba(Color(0, 0, 0, 1));
    struct Probe {
        int x, y;
        bool covered;
    };
    const Probe probes[] = {{20, 50, true},  {49, 89, true},  {35, 70, true},  {50, 70, false},
                            {79, 70, false}, {19, 70, false}, {35, 49, false}, {35, 90, false}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(::testing::Message() << "pixel " << p.x << ", " << p.y);
        EXPECT_TRUE(Near(shot.Pixel(p.x, p.y), p.covered ? halfRed : black, 3));
    }
    EXPECT_EQ(renderer->LastUiQuadCount(), 1);

    image.fillAmount = 0.0f;
    EXPECT_TRUE(Near(Frame().Pixel(25, 70), black, 3));
    EXPECT_EQ(renderer->LastUiQuadCount(), 0);
    image.fillMethod = FillMethod::Simple;  // the whole image again, fill amount ignored
    EXPECT_TRUE(Near(Frame().Pixel(75, 70), halfRed, 3));
}

TEST_F(UiRenderTest, ASpriteShowsItsPartOfTheTextureTheRightWayUpAndFilledFromTheLeft) {
    // 4 × 2 texels, rows from the bottom: lower row red, green, blue, white; upper row black.
    std::vector<std::uint8_t> texels = {255, 0, 0,   255, 0,   255, 0,   255,
                                        0,   0, 255, 255, 255, 255, 255, 255};
    texels.resize(4 * 2 * 4, 0);
    for (std::size_t i = 16 + 3; i < texels.size(); i += 4) texels[i] = 255;
    auto texture = Texture::FromPixels(4, 2, texels, "test sprite");
    texture->filter = TextureFilter::Point;
    auto& image = Place("Sprite", {0, 0}, {800, 800}).gameObject().AddComponent<Image>();
    image.sprite = Sprite::Whole(texture);
    turnery::Image shot = Frame();  // 80 × 80 pixels: texels 20 wide, 40 tall
    EXPECT_TRUE(Near(shot.Pixel(10, 20), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(shot.Pixel(30, 20), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(shot.Pixel(50, 20), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(shot.Pixel(70, 20), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(shot.Pixel(10, 60), {0, 0, 0, 255}));

    // The sprite's rectangle picks the green and blue texels of the lower row; tinted half.
    image.sprite.rect = {{1, 0}, {2, 1}};
    image.color = Color(0.5f, 0.5f, 0.5f, 1.0f);
    image.fillMethod = FillMethod::Horizontal;
    image.fillAmount = 0.5f;
    shot = Frame();
    EXPECT_TRUE(Near(shot.Pixel(20, 40), {0, 128, 0, 255}, 3));
    EXPECT_TRUE(Near(shot.Pixel(39, 70), {0, 128, 0, 255}, 3));
    EXPECT_TRUE(Near(shot.Pixel(41, 40), {0, 0, 0, 255}, 3));
}

TEST_F(UiRenderTest, TheLetterICoversAVerticalStripInItsRectangleAndNothingElse) {
    // A 100 × 100 pixel rectangle at 4…104, 40…140; 40-pixel glyphs.
    auto& text = Place("Label", {40, 400}, {1000, 1000}).gameObject().AddComponent<Text>();
    text.fontSize = 400;
    text.text = "I";
    const Box box = LitBox(Frame());
    ASSERT_GT(box.count, 0) << "nothing drawn";
    const int width = box.maxX - box.minX + 1;
    const int height = box.maxY - box.minY + 1;
    EXPECT_GE(width, 3);
    EXPECT_LE(width, 8);    // the stem of an I, not a box
    EXPECT_GE(height, 26);  // DejaVu's capitals are about 0.73 em tall
    EXPECT_LE(height, 32);
    EXPECT_NEAR((box.minX + box.maxX) / 2.0, 54.0, 2.0);  // centred across
    EXPECT_NEAR((box.minY + box.maxY) / 2.0, 90.0, 6.0);  // and about the middle
    EXPECT_GE(box.count, width * height * 7 / 10);        // a solid strip

    // Upper left: the stem moves to the rectangle's left and top edges.
    text.alignment = Alignment::UpperLeft;
    const Box upper = LitBox(Frame());
    EXPECT_GE(upper.minX, 4);
    EXPECT_LE(upper.minX, 10);
    EXPECT_LE(upper.maxY, 139);
    EXPECT_GE(upper.maxY, 139 - 12);

    // Two letters: two separate strips of the same height.
    text.alignment = Alignment::MiddleCenter;
    text.text = "I I";
    const turnery::Image two = Frame();
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < kWidth; ++x) {
        const bool lit = two.Pixel(x, 90)[0] >= 128;
        if (lit && !inRun) ++runs;
        inRun = lit;
    }
    EXPECT_EQ(runs, 2);

    // A T the right way up: its bar along the top of its box, its stem below.
    text.text = "T";
    const turnery::Image t = Frame();
    const Box tBox = LitBox(t);
    ASSERT_GT(tBox.count, 0);
    auto rowInk = [&](int y) {
        int ink = 0;
        for (int x = 0; x < kWidth; ++x) ink += t.Pixel(x, y)[0] >= 128;
        return ink;
    };
    EXPECT_GT(rowInk(tBox.maxY - 1), 3 * rowInk(tBox.minY + 1));
}

TEST_F(UiRenderTest, TextDrawnInTheFrameItsAtlasGrowsShowsItsOwnGlyphs) {
    // Enough new glyphs to outgrow an atlas's first shelves.
    std::string manyGlyphs;
    for (char c = '!'; c <= '~'; ++c) manyGlyphs += c;
    struct Case {
        const char* name;
        bool grownByALaterText;  // else by the shown text itself, after its first glyphs
    };
    for (const Case& c : {Case{"grown by a later text", true}, Case{"grown by itself", false}}) {
        SCOPED_TRACE(c.name);
        // A font of its own, so the atlas starts empty whatever was drawn before.
        const std::shared_ptr<Font> font = Font::Load(Font::DefaultPath());
        GameObject& group = Place(c.name, {0, 0}, {1080, 1920}).gameObject();
        auto& shown =
            Place("Shown", {40, 400}, {1000, 1000}, &group).gameObject().AddComponent<Text>();
        shown.font = font;
        shown.fontSize = 400;
        shown.alignment = Alignment::UpperLeft;
        shown.text = c.grownByALaterText ? "Ag" : "Ag" + manyGlyphs;
        if (c.grownByALaterText) {
            // Drawn after the shown text, below the screen.
            auto& later =
                Place("Later", {0, -3000}, {1080, 1000}, &group).gameObject().AddComponent<Text>();
            later.font = font;
            later.fontSize = 400;
            later.text = manyGlyphs;
        }
        const int firstHeight = font->AtlasFor(40).AtlasTexture()->Height();
        const turnery::Image growing = Frame();
        ASSERT_GT(font->AtlasFor(40).AtlasTexture()->Height(), firstHeight) << "no growth";
        const turnery::Image settled = Frame();
        ASSERT_GT(LitBox(settled).count, 0) << "nothing drawn";
        int differing = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                differing += !Near(growing.Pixel(x, y), settled.Pixel(x, y), 2);
            }
        }
        EXPECT_EQ(differing, 0) << "the frame in which the atlas grew drew the text wrongly";
        group.SetActive(false);
    }
}

TEST_F(UiRenderTest, TextTakesItsColourAndTheTextCanChangeEveryFrame) {
    auto& text = Place("Money", {0, 0}, {1080, 400}).gameObject().AddComponent<Text>();
    text.fontSize = 300;
    text.color = Color(0.0f, 1.0f, 0.0f, 1.0f);
    text.text = "1";
    const turnery::Image one = Frame();
    int greenOne = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgba p = one.Pixel(x, y);
            EXPECT_EQ(p[0], 0);
            EXPECT_EQ(p[2], 0);
            if (p[1] >= 128) ++greenOne;
        }
    }
    text.text = "8";
    const turnery::Image eight = Frame();
    int greenEight = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) greenEight += eight.Pixel(x, y)[1] >= 128;
    }
    EXPECT_GT(greenOne, 20);
    EXPECT_GT(greenEight, greenOne * 3 / 2);  // an 8 has far more ink than a 1
}

TEST_F(UiRenderTest, AShadowedTextHasDarkPixelsOffsetFromItsGlyphsAndTheGlyphsOverThem) {
    // A mid-grey backdrop, so that both the white glyphs and their dark shadow show.
    auto& backdrop = Place("Backdrop", {0, 0}, {1080, 1920}).gameObject().AddComponent<Image>();
    backdrop.color = Color(0.5f, 0.5f, 0.5f, 1.0f);
    auto& text = Place("Label", {40, 400}, {1000, 1000}).gameObject().AddComponent<Text>();
    text.fontSize = 400;  // 40-pixel glyphs
    text.text = "IT";
    auto lit = [](const Rgba& p) { return p[0] > 200; };
    auto dark = [](const Rgba& p) { return p[0] < 60; };
    auto boxOf = [](const turnery::Image& image, auto&& inside) {
        Box box;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (!inside(image.Pixel(x, y))) continue;
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y);
                ++box.count;
            }
        }
        return box;
    };

    const turnery::Image plain = Frame();  // no shadow by default
    const Box glyphs = boxOf(plain, lit);
    ASSERT_GT(glyphs.count, 50);
    EXPECT_EQ(boxOf(plain, dark).count, 0);

    text.shadowColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    text.shadowOffset = Vector2(40.0f, -40.0f);  // 4 pixels right and 4 down
    const turnery::Image shadowed = Frame();
    const Box shadow = boxOf(shadowed, dark);
    ASSERT_GT(shadow.count, 20);
    EXPECT_NEAR(shadow.maxX, glyphs.maxX + 4, 1);
    EXPECT_NEAR(shadow.minY, glyphs.minY - 4, 1);
    // Every dark pixel lies where a glyph's pixel lands when moved by the offset.
    int strays = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!dark(shadowed.Pixel(x, y))) continue;
            const bool fromGlyph =
                x >= 4 && y + 4 < kHeight && plain.Pixel(x - 4, y + 4)[0] > 140;
            strays += !fromGlyph;
        }
    }
    EXPECT_EQ(strays, 0);
    // The glyphs are drawn over their shadow: their solid pixels stay white (only the
    // antialiased rims show what lies under them).
    int covered = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            covered += plain.Pixel(x, y)[0] >= 250 && shadowed.Pixel(x, y)[0] < 250;
        }
    }
    EXPECT_EQ(covered, 0);
}

TEST_F(UiRenderTest, ChildrenDrawOverParentsAndLaterSiblingsOverEarlierOnes) {
    GameObject& panel = Place("Panel", {0, 0}, {1080, 1920}).gameObject();
    panel.AddComponent<Image>().color = Color(0, 0, 1, 1);
    auto& first = Place("First", {100, 100}, {400, 400}, &panel).gameObject().AddComponent<Image>();
    first.color = Color(1, 0, 0, 1);
    auto& second =
        Place("Second", {300, 100}, {400, 400}, &panel).gameObject().AddComponent<Image>();
    second.color = Color(0, 1, 0, 1);
    const turnery::Image shot = Frame();
    EXPECT_TRUE(Near(shot.Pixel(5, 5), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(shot.Pixel(15, 20), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(shot.Pixel(40, 20), {0, 255, 0, 255}));  // where both overlap
    // Three flat images share the white texture: one draw.
    EXPECT_EQ(renderer->LastUiQuadCount(), 3);
    EXPECT_EQ(renderer->LastUiBatchCount(), 1);

    // An inactive child is not drawn; a canvas drawn over the 3D scene's clear colour.
    first.gameObject().SetActive(false);
    EXPECT_TRUE(Near(Frame().Pixel(15, 20), {0, 0, 255, 255}));
    EXPECT_EQ(renderer->LastUiQuadCount(), 2);
}

TEST_F(UiRenderTest, TheInterfaceDrawsOverTheSceneWithACamera) {
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>().backgroundColor = Color(0.2f, 0.2f, 0.2f, 1.0f);
    Place("Dot", {0, 0}, {100, 100}).gameObject().AddComponent<Image>().color = Color(1, 1, 0, 1);
    const turnery::Image shot = Frame();
    EXPECT_TRUE(Near(shot.Pixel(5, 5), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(shot.Pixel(50, 50), ToRgba(Color(0.2f, 0.2f, 0.2f, 1.0f))));
}

}  // namespace
}  // namespace turnery::ui
