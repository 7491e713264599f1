// The workpiece's authored transitions seen through the lathe's camera on the default portrait
// screen: the piece stays in view throughout, grows for painting, and stands clear of its
// mirror image, where the evaluation shows the target, at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/LatheScene.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace turnery {
namespace {

constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;

/// A rectangle on the screen, pixels from the lower left.
struct ScreenRect {
    float left, right, bottom, top;
    float Width() const { return right - left; }
    bool OnScreen() const {
        return left >= 0.0f && right <= kScreenWidth && bottom >= 0.0f && top <= kScreenHeight;
    }
};

/// Where the box around the piece (its length along x, its radius across) falls on screen
/// with the piece centred at `centre` at a uniform `scale`: the box holds the piece however it
/// has turned about its axis.
ScreenRect ScreenBox(const Camera& camera, const Vector3& centre, float scale) {
    const Vector3 half =
        scale * Vector3(LatheScene::kWorkpieceWidth / 2.0f, LatheScene::kWorkpieceHeight,
                        LatheScene::kWorkpieceHeight);
    ScreenRect rect{1e9f, -1e9f, 1e9f, -1e9f};
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 sign(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                           corner & 4 ? 1.0f : -1.0f);
        const Vector3 screen = camera.WorldToScreenPoint(centre + sign * half);
        rect.left = std::min(rect.left, screen.x);
        rect.right = std::max(rect.right, screen.x);
        rect.bottom = std::min(rect.bottom, screen.y);
        rect.top = std::max(rect.top, screen.y);
    }
    return rect;
}

TEST(WorkpieceAnimation, ThePieceStaysInViewGrowsForPaintingAndStandsClearOfTheTarget) {
    Engine engine;
    engine.GetInput().SetScreenSize(kScreenWidth, kScreenHeight);
    const LatheScene::Parts parts = LatheScene::Build(engine);
    const std::shared_ptr<const AnimatorController> controller =
        AnimatorController::Load("Animations/Workpiece");
    ASSERT_TRUE(controller);
    Animator& animator = parts.workpiece->AddConfiguredComponent<Animator>(
        [&](Animator& a) { a.SetController(controller); });
    Transform& piece = parts.workpiece->transform();
    const Camera& camera = *parts.camera;

    const auto boxAt = [&](const char* state, float fraction) {
        animator.Play(state);
        engine.Step(fraction * animator.GetCurrentStateLength(0));
        EXPECT_EQ(piece.LocalScale(), Vector3(piece.LocalScale().x)) << "a uniform scale";
        return ScreenBox(camera, piece.LocalPosition(), piece.LocalScale().x);
    };

    const ScreenRect lathe = ScreenBox(camera, piece.LocalPosition(), 1.0f);
    ASSERT_TRUE(lathe.OnScreen()) << "the box does not match the lathe's own framing";

    for (const char* state : {"TurningToPainting", "PaintingToEvaluating"}) {
        for (int tenth = 0; tenth <= 10; ++tenth) {
            SCOPED_TRACE(std::string(state) + " at " + std::to_string(tenth) + "/10");
            const ScreenRect box = boxAt(state, static_cast<float>(tenth) / 10.0f);
            EXPECT_TRUE(box.OnScreen())
                << box.left << " " << box.right << " " << box.bottom << " " << box.top;
        }
    }

    const ScreenRect painting = boxAt("TurningToPainting", 1.0f);
    EXPECT_GT(painting.Width(), 1.05f * lathe.Width());

    // The evaluation shows the target at the piece's place mirrored in x.
    const ScreenRect evaluating = boxAt("PaintingToEvaluating", 1.0f);
    const Vector3 at = piece.LocalPosition();
    const ScreenRect target = ScreenBox(camera, {-at.x, at.y, at.z}, piece.LocalScale().x);
    EXPECT_TRUE(target.OnScreen());
    EXPECT_TRUE(target.right < evaluating.left || evaluating.right < target.left)
        << "piece " << evaluating.left << "…" << evaluating.right << ", target " << target.left
        << "…" << target.right;
}

}  // namespace
}  // namespace turnery
