// What makes the play scene feel like a game, in the real scene on a headless screen: the
// first level's hand that shows the drag until the first cut (and never on another level), a
// touch anywhere below the piece that picks the chisel up while a touch on a button does not,
// the cut-off rings that drop away and go, and the pictures that must be on the screen: the
// chisel's handle, the workshop in the level's colour, the target's outline over the piece and
// the hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PlaySceneFixture.h"
#include "carving/TouchDragChisel.h"
#include "carving/TurningChisel.h"
#include "carving/TurningController.h"
#include "game/ChiselTemplates.h"
#include "game/DragHint.h"
#include "game/FallAway.h"
#include "game/LatheScene.h"
#include "game/LatheStocks.h"
#include "game/PlayScene.h"
#include "geometry/PatternShape.h"
#include "platform/core/PhysicsBody.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/PlayerData.h"

namespace turnery {
namespace {

using Rgb = std::array<int, 3>;

class PlaySceneFeel : public PlaySceneFixture {
  protected:
    /// Restarts the game with the record on `level`.
    void StartOnLevel(int level) {
        Stop();
        PlayerData record;
        record.levelIndex = level;
        PlayerData::SetFilePath(RecordPath());
        record.Save();
        Start();
    }
    /// The level starts and the first chisel is on the lathe.
    void ReachCarving() {
        ASSERT_TRUE(FramesUntil(GUIEventID::EnterTurning, 10));
        Frames(2);
        ASSERT_NE(engine->FindObjectOfType<TurningChisel>(), nullptr);
    }
    GameObject& Chisel() const { return engine->FindObjectOfType<TurningChisel>()->gameObject(); }
    Vector2 ChiselXY() const {
        const Vector3 p = Chisel().transform().Position();
        return {p.x, p.y};
    }
    DragHint& Hint() const {
        GameObject* object = engine->FindObject(DragHint::kHintName);
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<DragHint>();
    }
    ui::Image& Hand() const { return *Hint().hand.Get(); }
    Vector2 Screen(Vector2 world) const {
        const Vector3 s = Camera::Main(*engine)->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {s.x, s.y};
    }
    Touch At(Vector2 world, TouchPhase phase) const { return {0, Screen(world), phase}; }
    /// The pixel the lathe-plane point `world` lands on, in the last frame.
    Rgb PixelAt(const Image& image, Vector2 world) const {
        const Vector2 s = Screen(world);
        return PixelOnScreen(image, s);
    }
    static Rgb PixelOnScreen(const Image& image, Vector2 s) {
        const auto p = image.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
        return {p[0], p[1], p[2]};
    }
    /// Pushes the chisel straight up into the wood from below: the first cut.
    void CutOnce() {
        const Vector3 p = Chisel().transform().Position();
        Chisel().transform().SetPosition({p.x, -LatheScene::kWorkpieceHeight + 2.0f, p.z});
        Frame();
        ASSERT_GT(LatheScene::Read(*engine).cuts, 0);
    }
};

TEST_F(PlaySceneFeel, TheHandShowsTheDragOnTheFirstLevelUntilTheFirstCutAndNeverAgain) {
    ReachCarving();
    if (HasFatalFailure()) return;
    DragHint& hint = Hint();
    EXPECT_TRUE(hint.Showing());
    // It moves and comes into full view over one showing.
    const Vector2 first = Hand().gameObject().GetComponent<ui::RectTransform>()->anchoredPosition;
    float largestMove = 0.0f;
    float mostOpaque = 0.0f;
    for (int i = 0; i < static_cast<int>(hint.loopSeconds / kDt); ++i) {
        Frame();
        const Vector2 at = Hand().gameObject().GetComponent<ui::RectTransform>()->anchoredPosition;
        largestMove = std::max(largestMove, glm::distance(at, first));
        mostOpaque = std::max(mostOpaque, Hand().color.a);
    }
    EXPECT_GT(largestMove, 60.0f) << "reference pixels: the hand shows a drag, not a tap";
    EXPECT_GT(mostOpaque, 0.95f);

    CutOnce();
    if (HasFatalFailure()) return;
    Frame();
    EXPECT_FALSE(hint.Showing());
    EXPECT_TRUE(hint.Finished());
    EXPECT_EQ(Hand().color.a, 0.0f);
    // The piece put back and the chisel at rest again: the player knows how, it stays gone.
    Play().GetState()->Reset();
    for (int i = 0; i < 200; ++i) {
        Frame();
        ASSERT_FALSE(hint.Showing()) << "frame " << i;
        ASSERT_EQ(Hand().color.a, 0.0f) << "frame " << i;
    }
}

TEST_F(PlaySceneFeel, TheHandNeverShowsOnTheSecondLevel) {
    StartOnLevel(2);
    ReachCarving();
    if (HasFatalFailure()) return;
    ASSERT_EQ(LevelManager::Instance().PlayerData()->levelIndex, 2);
    for (int i = 0; i < 200; ++i) {
        Frame();
        ASSERT_FALSE(Hint().Showing()) << "frame " << i;
        ASSERT_EQ(Hand().color.a, 0.0f) << "frame " << i;
    }
}

TEST_F(PlaySceneFeel, ATouchBelowThePieceMovesTheChiselAndATouchOnAButtonDoesNot) {
    ReachCarving();
    if (HasFatalFailure()) return;
    const Vector2 spawn = ChiselXY();
    ASSERT_EQ(spawn, Vector2(ChiselTemplates::SpawnPosition()));

    // Far from the blade, low on the left, clear of the buttons: the chisel follows the finger's
    // movement from where it stands.
    const Vector2 finger{-35.0f, -70.0f};
    Frame({At(finger, TouchPhase::Began)});
    EXPECT_EQ(ChiselXY(), spawn);
    Frame({At(finger + Vector2(2.0f, 4.0f), TouchPhase::Moved)});
    Frame({At(finger + Vector2(5.0f, 6.0f), TouchPhase::Moved)});
    Frame({At(finger + Vector2(5.0f, 6.0f), TouchPhase::Ended)});
    EXPECT_NEAR(ChiselXY().x, spawn.x + 5.0f, 0.05f);
    EXPECT_NEAR(ChiselXY().y, spawn.y + 6.0f, 0.05f);

    // A finger down on the second chisel button, as low as the chisel's area: nothing moves,
    // nothing is cut (lifted as cancelled, so the button does not swap the chisel either).
    const GameObject* buttons = engine->FindObject("ChiselButtons");
    ASSERT_NE(buttons, nullptr);
    const ScreenRect rect =
        buttons->transform().Child(1).gameObject().GetComponent<ui::RectTransform>()->Rect();
    const Vector2 onButton = rect.min + 0.5f * rect.size;
    const Vector3 world =
        Camera::Main(*engine)->ScreenToWorldPoint({onButton.x, onButton.y, 336.0f});
    ASSERT_LT(world.y, ChiselTemplates::kGrabBelowY) << "the button lies in the grab area";
    const Vector2 before = ChiselXY();
    const int cuts = LatheScene::Read(*engine).cuts;
    Frame({{0, onButton, TouchPhase::Began}});
    for (int i = 1; i <= 4; ++i) {
        Frame({{0, onButton + Vector2(0.0f, 12.0f * static_cast<float>(i)), TouchPhase::Moved}});
    }
    Frame({{0, onButton + Vector2(0.0f, 48.0f), TouchPhase::Canceled}});
    EXPECT_EQ(ChiselXY(), before);
    EXPECT_EQ(LatheScene::Read(*engine).cuts, cuts);
}

TEST_F(PlaySceneFeel, ACutOffRingDropsAwayAndIsDestroyed) {
    ReachCarving();
    if (HasFatalFailure()) return;
    auto& controller = *Workpiece().GetComponent<TurningController>();
    // Part the right end off (x 30 … 45) with a cut through the axis at x 27 … 30.
    controller.Clip({IntPoint(27 * 4096, -33 * 4096), IntPoint(30 * 4096, -33 * 4096),
                     IntPoint(30 * 4096, 4096), IntPoint(27 * 4096, 4096)});
    GameObject* piece = engine->FindObject(TurningController::kDetachedTemplate);
    ASSERT_NE(piece, nullptr);
    EXPECT_NE(piece->GetComponent<FallAway>(), nullptr);
    const ObjectRef ring(*piece);
    float time = 0.0f;
    for (; time < 1.5f; time += kDt) Frame();
    ASSERT_TRUE(ring);
    const Vector3 p = ring->transform().Position();
    EXPECT_LT(p.y, -80.0f) << "it drops out of the picture";
    EXPECT_GT(p.x, 0.0f) << "on the side it was cut from";
    for (; time < 7.4f; time += kDt) Frame();
    EXPECT_TRUE(ring) << "still falling at 7.4 s";
    for (; time < 7.7f; time += kDt) Frame();
    EXPECT_FALSE(ring) << "gone after its flight";
}

TEST_F(PlaySceneFeel, TheHandleTheWorkshopTheOutlineAndTheHandAreDrawn) {
    ReachCarving();
    if (HasFatalFailure()) return;
    // Into the hint's loop to where the hand is fully shown.
    while (Hand().color.a < 0.99f && engine->Time().time < 3.0) Frame();
    ASSERT_GE(Hand().color.a, 0.99f);
    const Image image = backend->ReadPixels();

    // The handle: wood brown, and different from the wall beside it.
    const Vector2 chisel = ChiselXY();
    const float handleMiddle = ChiselTemplates::kToolLength - 0.3f * ChiselTemplates::kHandleLength;
    const Rgb handle = PixelAt(image, chisel - Vector2(0.0f, handleMiddle));
    const Rgb wall = PixelAt(image, chisel + Vector2(14.0f, -handleMiddle));
    EXPECT_GT(handle[0], handle[2] + 40);
    EXPECT_GT(std::abs(handle[0] - wall[0]) + std::abs(handle[1] - wall[1]) +
                  std::abs(handle[2] - wall[2]),
              60);

    // The workshop: not the camera's flat clear colour, dark (the wood reads first), warm on
    // level 1, and boards with seams along a row.
    const Color clear = Camera::Main(*engine)->backgroundColor;
    EXPECT_GT(std::abs(wall[0] - static_cast<int>(clear.r * 255.0f)), 20);
    EXPECT_LT(wall[0], 140);
    EXPECT_GT(wall[0], wall[2]);
    int darkest = 255;
    int lightest = 0;
    for (float x = -60.0f; x <= -10.0f; x += 0.5f) {
        const int r = PixelAt(image, {x, 60.0f})[0];
        darkest = std::min(darkest, r);
        lightest = std::max(lightest, r);
    }
    EXPECT_GT(lightest - darkest, 15) << "a wall of boards, not a flat colour";

    // The target's outline over the piece: near white where the pattern's upper side crosses
    // the middle (the brightest pixel of a few around it), wood below it.
    const float radius = PatternShape::Current()->TransformedPoints()[5].y;
    int brightest = 0;
    for (int dy = -3; dy <= 3; ++dy) {
        const Vector2 s = Screen({0.0f, radius}) + Vector2(0.0f, static_cast<float>(dy));
        const Rgb px = PixelOnScreen(image, s);
        brightest = std::max(brightest, std::min({px[0], px[1], px[2]}));
    }
    EXPECT_GT(brightest, 200);
    const Rgb wood = PixelAt(image, {0.0f, radius - 6.0f});
    EXPECT_LT(std::min({wood[0], wood[1], wood[2]}), brightest - 40);

    // The hand: its palm is white over whatever lies beneath.
    const ScreenRect hand = Hand().gameObject().GetComponent<ui::RectTransform>()->Rect();
    const Rgb palm = PixelOnScreen(image, hand.min + Vector2(0.55f, 0.35f) * hand.size);
    EXPECT_GT(std::min({palm[0], palm[1], palm[2]}), 215);

    // Leaving carving takes the outline away with the target.
    const ObjectRef outline(engine->FindObject(PlayScene::kTargetOutlineName));
    ASSERT_TRUE(outline);
    Play().CreateOrChangeToNextState();
    Frame();
    ASSERT_TRUE(outline);
    EXPECT_FALSE(outline->IsActive());
}

TEST_F(PlaySceneFeel, TheStocksHoldThePieceUntilEvaluationThenSlideAwayAndHide) {
    ReachCarving();
    if (HasFatalFailure()) return;
    const GameObject* lathe = engine->FindObject(LatheStocks::kName);
    ASSERT_NE(lathe, nullptr);
    const ObjectRef head(lathe->transform().Find(LatheStocks::kHeadstockName)->gameObject());
    const ObjectRef tail(lathe->transform().Find(LatheStocks::kTailstockName)->gameObject());
    // Painting moves the piece forward and scales it: the stocks go with it.
    Play().CreateOrChangeToNextState();
    ASSERT_TRUE(FramesUntil(GUIEventID::EnterColorPainting, 300));
    EXPECT_NE(Workpiece().transform().Position(), Vector3(0.0f));
    EXPECT_EQ(lathe->transform().Position(), Workpiece().transform().Position());
    EXPECT_EQ(lathe->transform().LocalScale(), Workpiece().transform().LocalScale());
    EXPECT_TRUE(head->IsActive());
    EXPECT_TRUE(tail->IsActive());
    // Evaluation: apart, the headstock to the left and the tailstock to the right, then gone.
    Play().CreateOrChangeToNextState();
    Frames(3);
    Play().CreateOrChangeToNextState();
    Frames(6);
    EXPECT_LT(head->transform().LocalPosition().x, -5.0f);
    EXPECT_GT(tail->transform().LocalPosition().x, 5.0f);
    Frames(60);
    EXPECT_FALSE(head->IsActive());
    EXPECT_FALSE(tail->IsActive());
}

TEST_F(PlaySceneFeel, EachLevelTintsTheWorkshop) {
    const Vector2 onWall{-40.0f, 60.0f};
    ReachCarving();
    if (HasFatalFailure()) return;
    const Rgb first = PixelAt(backend->ReadPixels(), onWall);
    StartOnLevel(2);
    ReachCarving();
    if (HasFatalFailure()) return;
    const Rgb second = PixelAt(backend->ReadPixels(), onWall);
    // Both workshops are warm (more red than blue), and level 2's is a tint of its own.
    EXPECT_GT(first[0], first[2] + 10);
    EXPECT_GT(second[0], second[2]);
    int difference = 0;
    for (int c = 0; c < 3; ++c) difference = std::max(difference, std::abs(first[c] - second[c]));
    EXPECT_GE(difference, 6) << "levels 1 and 2 show the same wall colour";
}

}  // namespace
}  // namespace turnery
