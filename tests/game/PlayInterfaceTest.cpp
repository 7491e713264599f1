// The play scene's own interface: a finger that goes down on any of its buttons neither moves
// the chisel nor paints, whatever lies under the button. Each button is moved over the chisel
// or the piece first, so that the same touch without the button would act (checked with the
// buttons hidden).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "carving/TurningChisel.h"
#include "painting/Painter.h"
#include "painting/PaintingController.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace turnery {
namespace {

enum class Phase { Carving, ColorPainting, DecalPainting };

class PlayInterfaceTest : public PlaySceneFixture {
  protected:
    /// Starts the level and moves the play flow on to `phase`, past its transition.
    void Reach(Phase phase) {
        ASSERT_TRUE(FramesUntil(GUIEventID::EnterTurning, 10));
        Frame();
        if (phase == Phase::Carving) return;
        Play().CreateOrChangeToNextState();
        ASSERT_TRUE(FramesUntil(GUIEventID::EnterColorPainting, 300));
        if (phase == Phase::ColorPainting) return;
        Play().CreateOrChangeToNextState();
        ASSERT_TRUE(FramesUntil(GUIEventID::EnterDecalPainting, 300));
    }

    /// The active buttons of the canvas's tool group `group` (an object name), then next and
    /// reset.
    std::vector<ui::Button*> ButtonsOf(const char* group) const {
        std::vector<ui::Button*> buttons;
        const GameObject* tools = engine->FindObject(group);
        EXPECT_NE(tools, nullptr) << group;
        if (tools == nullptr) return buttons;
        EXPECT_TRUE(tools->IsActive()) << group << " hidden in its own phase";
        for (std::size_t i = 0; i < tools->transform().ChildCount(); ++i) {
            if (auto* b = tools->transform().Child(i).gameObject().GetComponent<ui::Button>()) {
                buttons.push_back(b);
            }
        }
        for (const char* name : {"NextButton", "ResetButton"}) {
            const GameObject* object = engine->FindObject(name);
            EXPECT_NE(object, nullptr) << name;
            if (object != nullptr) buttons.push_back(object->GetComponent<ui::Button>());
        }
        return buttons;
    }

    /// Puts `button`'s centre at screen point `at` (pixels) and lets the canvas see it.
    void MoveOver(ui::Button& button, Vector2 at) {
        auto& rect = *button.gameObject().GetComponent<ui::RectTransform>();
        const float scale = rect.RootCanvas()->ScaleFactor();
        const ScreenRect parent = rect.ParentRect()->Rect();
        rect.anchorMin = rect.anchorMax = rect.pivot = Vector2(0.0f);
        rect.anchoredPosition = (at - parent.min) / scale - 0.5f * rect.sizeDelta;
        Frame();
        const ScreenRect placed = rect.Rect();
        ASSERT_NEAR(placed.min.x + 0.5f * placed.size.x, at.x, 0.5f);
        ASSERT_NEAR(placed.min.y + 0.5f * placed.size.y, at.y, 0.5f);
    }

    /// A finger down at `at`, sliding `slide` pixels up over three frames, held, then lifted
    /// as cancelled (so that no button runs its press).
    void Touch(Vector2 at, float slide) {
        Frame({{0, at, TouchPhase::Began}});
        for (int i = 1; i <= 3; ++i) {
            Frame({{0, at + Vector2(0.0f, slide * static_cast<float>(i) / 3.0f), TouchPhase::Moved}});
        }
        Frame({{0, at + Vector2(0.0f, slide), TouchPhase::Stationary}});
        Frame({{0, at + Vector2(0.0f, slide), TouchPhase::Canceled}});
    }

    GameObject& Chisel() const { return engine->FindObjectOfType<TurningChisel>()->gameObject(); }
    Vector2 ChiselOnScreen() const {
        const Vector3 p = Chisel().transform().Position();
        const Vector3 s = Camera::Main(*engine)->WorldToScreenPoint({p.x, p.y, 0.0f});
        return {s.x, s.y};
    }
    /// The screen point of the front of the piece, a little left of its middle.
    Vector2 OnPiece() const {
        const Transform& t = Workpiece().transform();
        const Vector3 world = t.Position() + t.LocalScale() * Vector3(-5.0f, 0.0f, -30.0f);
        const Vector3 s = Camera::Main(*engine)->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    int PaintedTexels() const {
        const Image paint =
            Workpiece().GetComponent<PaintingController>()->mainTexture->ReadPixels();
        int n = 0;
        for (std::size_t i = 3; i < paint.rgba.size(); i += 4) n += paint.rgba[i] > 0;
        return n;
    }
};

TEST_F(PlayInterfaceTest, AFingerDownOnAnyButtonNeitherMovesTheChiselNorPaints) {
    struct Case {
        const char* name;
        Phase phase;
        const char* group;
        /// Where the finger would act without a button.
        std::function<Vector2()> target;
        /// How far the finger slides, pixels: a drag for the chisel, a wobble for the brush.
        float slide;
        /// A reading that changes when the touch acted.
        std::function<std::string()> reading;
    };
    const auto chiselAt = [this] {
        const Vector3 p = Chisel().transform().Position();
        return std::to_string(p.x) + "," + std::to_string(p.y) + " cuts " +
               std::to_string(LatheScene::Read(*engine).cuts);
    };
    const auto paint = [this] { return std::to_string(PaintedTexels()) + " painted texels"; };
    const Case cases[] = {
        {"carving", Phase::Carving, "ChiselButtons", [this] { return ChiselOnScreen(); }, 9.0f,
         chiselAt},
        {"colour painting", Phase::ColorPainting, "ColorButtons", [this] { return OnPiece(); },
         3.0f, paint},
        {"decal painting", Phase::DecalPainting, "DecalButtons", [this] { return OnPiece(); },
         3.0f, paint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stop();
        Start();
        Reach(c.phase);
        if (HasFatalFailure()) return;
        const std::vector<ui::Button*> buttons = ButtonsOf(c.group);
        ASSERT_GE(buttons.size(), 4u);
        const std::string before = c.reading();
        for (ui::Button* button : buttons) {
            SCOPED_TRACE(button->gameObject().Name());
            const Vector2 at = c.target();
            MoveOver(*button, at);
            if (HasFatalFailure()) return;
            Touch(at, c.slide);
            EXPECT_EQ(c.reading(), before) << "acted through the button";
            button->gameObject().SetActive(false);  // out of the next one's way
        }
        // The same touch with the buttons hidden acts: they were what stopped it.
        Frame();
        Touch(c.target(), c.slide);
        EXPECT_NE(c.reading(), before) << "the touch off the buttons must act";
    }
}

}  // namespace
}  // namespace turnery
