// One level of play through the real play scene: the level starts before the first frame,
// a chisel carves along the target, the three painting and evaluation states follow with
// their timelines, a pass is on disk before anyone hears of it, and the way out of the level
// leads through the home screen into the next one.
#include <gtest/gtest.h>

#include "PlaySceneFixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "carving/TurningChisel.h"
#include "carving/TurningController.h"
#include "events/GUIEventDispatcher.h"
#include "game/GameScenes.h"
#include "game/PlayScene.h"
#include "geometry/PatternShape.h"
#include "painting/Painter.h"
#include "platform/anim/Animator.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/screen/Renderer.h"
#include "platform/storage/PersistentData.h"
#include "platform/ui/Button.h"
#include "play/ColorPaintingState.h"
#include "play/DecalPaintingState.h"
#include "play/EvaluatingState.h"
#include "play/PlaySystem.h"
#include "play/TurningState.h"
#include "progress/LevelManager.h"
#include "progress/PlayerData.h"

namespace turnery {
namespace {

using testing::EventLog;
using testing::kDt;
using PlayFlowTest = testing::PlaySceneTest;

TEST_F(PlayFlowTest, OneLevelFromStartToTheNextLevel) {
    Frame();
    // The level started before the first frame.
    EXPECT_EQ(events->Count(GUIEventID::StartLevel), 1);
    EXPECT_EQ(events->Count(GUIEventID::EnterTurning), 1);
    ASSERT_NE(dynamic_cast<TurningState*>(Play().GetState()), nullptr);
    EXPECT_EQ(Workpiece().transform().Position(), Vector3(0.0f));
    ASSERT_NE(PatternShape::Current(), nullptr);
    EXPECT_EQ(LevelManager::Instance().PlayerData()->levelIndex, 1);
    ASSERT_NE(engine->FindObjectOfType<TurningChisel>(), nullptr);

    CarveAlongThePattern();
    ASSERT_GT(Workpiece().GetComponent<TurningController>()->Edge().Count(), 2u);

    Play().CreateOrChangeToNextState();
    EXPECT_NE(dynamic_cast<ColorPaintingState*>(Play().GetState()), nullptr);
    EXPECT_EQ(engine->FindObjectOfType<TurningChisel>(), nullptr);  // destroyed at Exit
    const float turningToPainting = [&] {
        const Animator& animator = *Workpiece().GetComponent<Animator>();
        return animator.GetCurrentStateLength(animator.GetLayerIndex("Base Layer"));
    }();
    const double paintingAsked = engine->Time().time;
    ASSERT_TRUE(FramesUntil(GUIEventID::EnterColorPainting, 200));
    EXPECT_NEAR(events->Find(GUIEventID::EnterColorPainting)->time - paintingAsked,
                turningToPainting + ColorPaintingState::kTransitionMargin, 1.5 * kDt);

    Play().CreateOrChangeToNextState();
    EXPECT_NE(dynamic_cast<DecalPaintingState*>(Play().GetState()), nullptr);
    Frames(3);

    Play().CreateOrChangeToNextState();
    ASSERT_NE(dynamic_cast<EvaluatingState*>(Play().GetState()), nullptr);
    EXPECT_TRUE(engine->FindObject("Lumberjack") != nullptr);
    const double evaluationAsked = engine->Time().time;
    ASSERT_TRUE(FramesUntil(GUIEventID::StartEvaluating, 300));
    const EventLog::Entry measured = *events->Find(GUIEventID::StartEvaluating);
    EXPECT_NEAR(measured.time - evaluationAsked, 1.0, 1.5 * kDt);  // the clip's length
    ASSERT_TRUE(measured.accuracy);
    EXPECT_GT(*measured.accuracy, 0.6f) << "carving along the target must score well";
    ASSERT_TRUE(FramesUntil(GUIEventID::CanRestartOrGoNext, 300));
    EXPECT_NEAR(events->Find(GUIEventID::CanRestartOrGoNext)->time - measured.time,
                EvaluatingState::kDisplayPause, 1.5 * kDt);
    EXPECT_EQ(events->Count(GUIEventID::LetTryAgain), 0);

    // The pass is on disk, and UpdateMoney carried the new total before CanRestartOrGoNext.
    const int reward = EvaluatingState::Reward(*measured.accuracy);
    const EventLog::Entry* money = events->Find(GUIEventID::UpdateMoney);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->money, reward);
    const std::vector<GUIEventID> ids = events->Ids();
    EXPECT_EQ(std::vector<GUIEventID>(ids.end() - 2, ids.end()),
              (std::vector<GUIEventID>{GUIEventID::UpdateMoney, GUIEventID::CanRestartOrGoNext}));
    PlayerData saved;
    PlayerData::SetFilePath(RecordPath());
    saved.Load();
    EXPECT_EQ(saved.levelIndex, 2);
    EXPECT_EQ(saved.moneyScore, reward);

    // Leaving the level: the home screen, whose play button opens the next level.
    Play().CreateOrChangeToNextState();
    EXPECT_EQ(Play().GetState(), nullptr);
    Frames(3);
    ASSERT_EQ(engine->ActiveScene(), GameScenes::kHome);
    ASSERT_TRUE(home);
    if (home->startButton->ActiveSelf()) home->start->Press();  // the program's first home
    home->play->Press();
    Frame();
    EXPECT_EQ(engine->ActiveScene(), GameScenes::kPlay);
    EXPECT_EQ(events->Count(GUIEventID::StartLevel), 2);
    EXPECT_EQ(LevelManager::Instance().PlayerData()->levelIndex, 2);
    EXPECT_NE(dynamic_cast<TurningState*>(Play().GetState()), nullptr);

    // A second run of the game in the same data folder starts there too.
    Stop();
    Start();
    Frame();
    EXPECT_EQ(LevelManager::Instance().PlayerData()->levelIndex, 2);
    EXPECT_EQ(LevelManager::Instance().PlayerData()->moneyScore, reward);
}

TEST_F(PlayFlowTest, TheUncutBlankFailsAndChangesNothing) {
    Frame();
    for (int i = 0; i < 3; ++i) {
        Play().CreateOrChangeToNextState();
        Frames(90);
    }
    ASSERT_TRUE(FramesUntil(GUIEventID::LetTryAgain, 300));
    const EventLog::Entry* measured = events->Find(GUIEventID::StartEvaluating);
    ASSERT_NE(measured, nullptr);
    EXPECT_LE(*measured->accuracy, 0.1f);
    EXPECT_EQ(events->Count(GUIEventID::UpdateMoney), 0);
    EXPECT_EQ(events->Count(GUIEventID::CanRestartOrGoNext), 0);
    EXPECT_EQ(LevelManager::Instance().PlayerData()->levelIndex, 1);
    EXPECT_EQ(LevelManager::Instance().PlayerData()->moneyScore, 0);
    EXPECT_FALSE(dynamic_cast<EvaluatingState*>(Play().GetState())->PlayerPassed());
}

}  // namespace
}  // namespace turnery
