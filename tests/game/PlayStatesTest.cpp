// The play system's rules and the carving and evaluation states, on the real play scene: one
// play system, ResetState and SetState, the chisel the carving state owns, the spin rates,
// the order of the steps into evaluation and where the target is shown beside the piece.
#include <gtest/gtest.h>

#include <cmath>

#include "PlaySceneFixture.h"
#include "carving/TurningChisel.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleEffect.h"
#include "play/ColorPaintingState.h"
#include "play/DecalPaintingState.h"
#include "play/EvaluatingState.h"
#include "play/Reklam.h"
#include "play/TurningState.h"

namespace turnery {
namespace {

using testing::kDt;
using PlayStatesTest = testing::PlaySceneTest;

/// The angle between two rotations, degrees.
float DegreesBetween(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

TEST_F(PlayStatesTest, ASecondPlaySystemDestroysItsObjectAndStartsNoLevel) {
    // A copy of the scene's play system, made before the first frame, as a second scene
    // loaded beside it would.
    PlaySystem& first = Play();
    GameObject& copy = engine->CreateObject("PlaySystem copy");
    copy.AddConfiguredComponent<PlaySystem>([&](PlaySystem& p) {
        p.startValueCache = first.startValueCache;
        p.targetGo = first.targetGo;
        p.painterGo = first.painterGo;
    });
    ObjectRef copyRef(copy);
    Frames(2);
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(&Play(), &first);
    EXPECT_EQ(events->Count(GUIEventID::StartLevel), 1);
}

TEST(PlaySystemInstance, WithoutOneInTheSceneMakesAnObjectNamedPlaySystem) {
    Engine engine;
    LogCapture log;  // the made one has no authored references: its level start fails
    PlaySystem& made = PlaySystem::Instance();
    EXPECT_EQ(made.gameObject().Name(), "PlaySystem");
    EXPECT_EQ(&PlaySystem::Instance(), &made);
}

TEST_F(PlayStatesTest, ResetStateOnlyAsksForThePlaySceneAgain) {
    Frame();
    // Between frames the load happens at once; the new scene starts its level in its first.
    Play().ResetState();
    EXPECT_EQ(events->Count(GUIEventID::ExitTurning), 0);  // no Exit of the current state
    EXPECT_EQ(engine->ActiveScene(), GameScenes::kPlay);
    Frame();
    EXPECT_EQ(events->Count(GUIEventID::ExitTurning), 0);
    EXPECT_EQ(events->Count(GUIEventID::StartLevel), 2);
    EXPECT_NE(dynamic_cast<TurningState*>(Play().GetState()), nullptr);
}

TEST_F(PlayStatesTest, SetStateWithNoneExitsAndLeavesTheSystemIdle) {
    Frame();
    Play().SetState(nullptr);
    EXPECT_EQ(events->Count(GUIEventID::ExitTurning), 1);
    EXPECT_EQ(Play().GetState(), nullptr);
    const Quaternion still = Workpiece().transform().Rotation();
    Frames(5);
    EXPECT_EQ(Workpiece().transform().Rotation(), still);  // nobody turns the piece
}

TEST_F(PlayStatesTest, CarvingTurnsThePieceAt1200DegreesASecond) {
    Frame();
    ASSERT_NE(dynamic_cast<TurningState*>(Play().GetState()), nullptr);
    const Quaternion start = Workpiece().transform().Rotation();
    // Two half-second frames: 1200°, which is 120° past three whole turns.
    engine->Step(0.5f);
    engine->Step(0.5f);
    EXPECT_NEAR(DegreesBetween(Workpiece().transform().Rotation(), start), 120.0f, 0.05f);
    const Quaternion now = Workpiece().transform().Rotation();
    engine->Step(0.0f);
    EXPECT_EQ(Workpiece().transform().Rotation(), now);
    // About the lathe axis only: the axis stays where it was.
    EXPECT_NEAR(glm::distance(Workpiece().transform().Right(), Vector3(1, 0, 0)), 0.0f, 1e-5f);
}

TEST_F(PlayStatesTest, TheCarvingStateOwnsOneChiselAndSwapsItInPlace) {
    Frame();
    auto& carving = *dynamic_cast<TurningState*>(Play().GetState());
    // The first pick of the level stands at the spawn place, unturned.
    GameObject* first = carving.Chisel();
    ASSERT_NE(first, nullptr);
    const Vector3 spawn = engine->FindObject("ChiselSpawn")->transform().Position();
    EXPECT_EQ(first->transform().Position(), spawn);
    EXPECT_EQ(first->transform().Rotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));

    // The same chisel again changes nothing.
    carving.ReplaceChisel(first->Name());
    EXPECT_EQ(carving.Chisel(), first);

    // Another chisel takes the place the player dragged the first one to.
    const Vector3 dragged = spawn + Vector3(12.0f, 5.0f, 0.0f);
    first->transform().SetPosition(dragged);
    const std::string other = first->Name() == "Chisel/Skew" ? "Chisel/RoundNose" : "Chisel/Skew";
    ObjectRef firstRef(first);
    carving.ReplaceChisel(other);
    GameObject* second = carving.Chisel();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name(), other);
    EXPECT_EQ(second->transform().Position(), dragged);
    EXPECT_EQ(second->GetComponent<TurningChisel>()->Subject().Get(),
              Workpiece().GetComponent<TurningController>());
    Frame();
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(engine->FindObjectsOfType<TurningChisel>().size(), 1u);
    // Reset puts the chisel back at its spawn place and the blank back on the lathe.
    auto& profile = *Workpiece().GetComponent<TurningController>();
    profile.Clip({IntPoint(0, -40 * 4096), IntPoint(4 * 4096, -40 * 4096),
                  IntPoint(4 * 4096, -20 * 4096), IntPoint(0, -20 * 4096)});
    ASSERT_GT(profile.polygon->size(), 4u);
    carving.Reset();
    EXPECT_EQ(second->transform().Position(), spawn);
    EXPECT_EQ(profile.polygon->size(), 4u);
}

TEST_F(PlayStatesTest, LeavingCarvingRemovesTheChiselThenHidesTheSilhouettesThenTells) {
    Frame();
    const ObjectRef carved = Play().targetProjGo;
    const ObjectRef target1 = Play().patternProjGo_1;
    const ObjectRef target2 = Play().patternProjGo_2;
    EXPECT_TRUE(carved->ActiveSelf());
    EXPECT_TRUE(target1->ActiveSelf());  // the target shows while carving
    bool hiddenWhenTold = false;
    events->onEvent = [&](GUIEventID id) {
        if (id != GUIEventID::ExitTurning) return;
        hiddenWhenTold = !carved->ActiveSelf() && !target1->ActiveSelf() && !target2->ActiveSelf();
    };
    Play().CreateOrChangeToNextState();
    EXPECT_TRUE(hiddenWhenTold);
    Frame();
    EXPECT_EQ(engine->FindObjectOfType<TurningChisel>(), nullptr);
}

TEST_F(PlayStatesTest, IntoEvaluationTheConfettiComesFirstTheCharacterAndAdvertAfter) {
    Frame();
    Play().CreateOrChangeToNextState();
    Frames(90);
    Play().CreateOrChangeToNextState();
    const ObjectRef lumberjack = Play().Lumberjack;
    reklam& advertising = *Play().reklam;
    ParticleEffect& confetti = *Play().particle;
    bool orderHeld = false;
    events->onEvent = [&](GUIEventID id) {
        if (id != GUIEventID::ExitDecalPainting) return;
        orderHeld = confetti.IsPlaying() && !lumberjack->ActiveSelf() &&
                    advertising.RequestCount() == 0 &&
                    dynamic_cast<DecalPaintingState*>(Play().GetState()) != nullptr;
    };
    Play().CreateOrChangeToNextState();
    EXPECT_TRUE(orderHeld);
    EXPECT_NE(dynamic_cast<EvaluatingState*>(Play().GetState()), nullptr);
    EXPECT_TRUE(lumberjack->ActiveSelf());
    EXPECT_EQ(advertising.RequestCount(), 1);
}

TEST_F(PlayStatesTest, TheTargetStandsMirroredBesideThePieceAndThePieceWaitsForTheVerdict) {
    Frame();
    for (int i = 0; i < 3; ++i) {
        Play().CreateOrChangeToNextState();
        Frames(i < 2 ? 90 : 1);
    }
    ASSERT_TRUE(FramesUntil(GUIEventID::StartEvaluating, 200));
    const Transform& piece = Workpiece().transform();
    const Transform& beside = Play().patternProjGo_2->transform();
    EXPECT_TRUE(Play().patternProjGo_2->ActiveSelf());
    const Vector3 at = piece.LocalPosition();
    EXPECT_EQ(beside.LocalPosition(), Vector3(-at.x, at.y, at.z));
    EXPECT_EQ(beside.LocalRotation(), piece.LocalRotation());
    EXPECT_EQ(beside.LocalScale(), piece.LocalScale());
    EXPECT_NE(at.x, 0.0f) << "the piece moved aside to make room";

    // Until the verdict the piece stands where the animation left it; then it turns slowly.
    const Quaternion still = piece.Rotation();
    Frames(30);
    EXPECT_EQ(piece.Rotation(), still);
    ASSERT_TRUE(FramesUntil(GUIEventID::LetTryAgain, 120));
    const Quaternion judged = piece.Rotation();
    engine->Step(0.25f);
    EXPECT_NEAR(DegreesBetween(piece.Rotation(), judged), 10.0f, 0.05f);
}

}  // namespace
}  // namespace turnery
