// The scroll view and the text field on the GPU, read back from a headless 108 × 192 screen
// (one pixel is ten reference pixels): the viewport clips its content, picture and all, and
// text injected into the headless backend reaches a focused field.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "UiCanvasFixture.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/EventSystem.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "platform/screen/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace turnery::ui {
namespace {

using turnery::testing::Near;
using turnery::testing::Rgba;

class UiWidgetRenderTest : public turnery::testing::UiCanvasFixture {
  protected:
    bool WithEventSystem() const override { return true; }
};

TEST_F(UiWidgetRenderTest, TheViewportShowsOnlyItsPartOfTheContentAndOfItsPicture) {
    // A view of 600 × 600 in the middle (pixels x 24…84, y 66…126) over a content 2000 tall
    // covered by a picture whose upper half is blue and lower half red.
    ScrollRect& view = ScrollRect::Build(canvas->gameObject(), "View", {600, 600});
    view.Content().sizeDelta = {600, 2000};
    RectTransform& picture = RectTransform::CreateChild(view.Content().gameObject(), "Picture");
    picture.Stretch();
    std::vector<std::uint8_t> texels = {255, 0, 0, 255, 0, 0, 255, 255};  // rows from the bottom
    auto texture = Texture::FromPixels(1, 2, texels, "two-colour picture");
    texture->filter = TextureFilter::Point;
    picture.gameObject().AddComponent<Image>().sprite = Sprite::Whole(texture);

    const Rgba black{0, 0, 0, 255};
    const Rgba red{255, 0, 0, 255};
    const Rgba blue{0, 0, 255, 255};
    struct Probe {
        int x, y;
        bool inside;
    };
    const Probe probes[] = {{54, 96, true},   {25, 67, true},  {83, 125, true}, {54, 64, false},
                            {54, 128, false}, {22, 96, false}, {86, 96, false}, {54, 20, false}};
    // At the top the view shows the blue half; scrolled down by half the content, the red.
    for (const float down : {0.0f, 1000.0f}) {
        SCOPED_TRACE(down);
        view.SetContentPosition({0, down});
        const turnery::Image shot = Frame();
        for (const Probe& p : probes) {
            SCOPED_TRACE(::testing::Message() << "pixel " << p.x << ", " << p.y);
            EXPECT_TRUE(Near(shot.Pixel(p.x, p.y), p.inside ? (down == 0 ? blue : red) : black, 3));
        }
    }
}

TEST_F(UiWidgetRenderTest, TextInjectedIntoTheHeadlessBackendReachesTheFocusedField) {
    InputField& field = InputField::Build(canvas->gameObject(), "Name", {800, 160});
    Frame();
    field.Focus();
    backend->InjectText("photo.pnx");
    backend->InjectKey(EditKey::Backspace);
    backend->InjectText("g");
    Frame();
    EXPECT_EQ(field.GetText(), "photo.png") << "text and key in the order they were injected";
    backend->InjectKey(EditKey::Backspace);
    Frame();
    EXPECT_EQ(field.GetText(), "photo.pn");
    Frame();  // an injection is delivered once
    EXPECT_EQ(field.GetText(), "photo.pn");
    EXPECT_TRUE(engine.GetInput().Keyboard().empty());

    backend->InjectScroll({{54, 96}, {0, -1}});
    backend->BeginFrame(engine.GetInput());
    ASSERT_EQ(engine.GetInput().Scrolls().size(), 1u);
    EXPECT_EQ(engine.GetInput().Scrolls()[0].delta, Vector2(0, -1));
}

}  // namespace
}  // namespace turnery::ui
