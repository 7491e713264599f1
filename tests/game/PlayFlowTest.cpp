// One level of play through the real play scene: the level starts before the first frame,
// a chisel carves along the target, the three painting and evaluation states follow with
// their timelines, a pass is on disk before anyone hears of it, and the way out of the level
// leads into the next one.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "carving/TurningChisel.h"
#include "carving/TurningController.h"
#include "game/GameScenes.h"
#include "game/PlayScene.h"
#include "geometry/PatternShape.h"
#include "interface/GUIEventDispatcher.h"
#include "painting/Painter.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/PersistentData.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/render/Renderer.h"
#include "play/ColorPaintingState.h"
#include "play/DecalPaintingState.h"
#include "play/EvaluatingState.h"
#include "play/PlaySystem.h"
#include "play/TurningState.h"
#include "progress/LevelManager.h"
#include "progress/PlayerData.h"

namespace turnery {
namespace {

constexpr float kDt = PlaySceneFixture::kDt;

/// Every interface event the level sends, in order, with the time it came.
class EventLog {
  public:
    struct Entry {
        GUIEventID id;
        double time;
        std::optional<float> accuracy;
        std::optional<int> money;
    };

    explicit EventLog(const Engine& engine) : engine_(engine) {
        ForEach([this](GUIEventID id, const GUIEventCallback& cb) {
            GUIEventDispatcher::Instance().RegisterEvent(id, cb);
        });
    }
    ~EventLog() {
        ForEach([this](GUIEventID id, const GUIEventCallback& cb) {
            GUIEventDispatcher::Instance().RemoveEvent(id, cb);
        });
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    int Count(GUIEventID id) const {
        int n = 0;
        for (const Entry& e : entries) n += e.id == id;
        return n;
    }
    const Entry* Find(GUIEventID id) const {
        for (const Entry& e : entries) {
            if (e.id == id) return &e;
        }
        return nullptr;
    }
    std::vector<GUIEventID> Ids() const {
        std::vector<GUIEventID> ids;
        for (const Entry& e : entries) ids.push_back(e.id);
        return ids;
    }

    std::vector<Entry> entries;

  private:
    template <GUIEventID Id>
    void On(const GUIEventPayload& payload) {
        Entry entry{Id, engine_.Time().time, std::nullopt, std::nullopt};
        if constexpr (Id == GUIEventID::StartEvaluating) entry.accuracy = payload.Get<float>();
        if constexpr (Id == GUIEventID::UpdateMoney) entry.money = payload.Get<int>();
        entries.push_back(entry);
    }

    template <typename F>
    void ForEach(F&& f) {
        f(GUIEventID::StartLevel, GUIEventCallback::Bind<&EventLog::On<GUIEventID::StartLevel>>(this));
        f(GUIEventID::EnterTurning, GUIEventCallback::Bind<&EventLog::On<GUIEventID::EnterTurning>>(this));
        f(GUIEventID::ExitTurning, GUIEventCallback::Bind<&EventLog::On<GUIEventID::ExitTurning>>(this));
        f(GUIEventID::EnterColorPainting,
          GUIEventCallback::Bind<&EventLog::On<GUIEventID::EnterColorPainting>>(this));
        f(GUIEventID::ExitColorPainting,
          GUIEventCallback::Bind<&EventLog::On<GUIEventID::ExitColorPainting>>(this));
        f(GUIEventID::EnterDecalPainting,
          GUIEventCallback::Bind<&EventLog::On<GUIEventID::EnterDecalPainting>>(this));
        f(GUIEventID::ExitDecalPainting,
          GUIEventCallback::Bind<&EventLog::On<GUIEventID::ExitDecalPainting>>(this));
        f(GUIEventID::StartEvaluating,
          GUIEventCallback::Bind<&EventLog::On<GUIEventID::StartEvaluating>>(this));
        f(GUIEventID::LetTryAgain, GUIEventCallback::Bind<&EventLog::On<GUIEventID::LetTryAgain>>(this));
        f(GUIEventID::CanRestartOrGoNext,
          GUIEventCallback::Bind<&EventLog::On<GUIEventID::CanRestartOrGoNext>>(this));
        f(GUIEventID::UpdateMoney, GUIEventCallback::Bind<&EventLog::On<GUIEventID::UpdateMoney>>(this));
    }

    const Engine& engine_;
};

/// The play scene, with every interface event it sends logged.
class PlayFlowTest : public PlaySceneFixture {
  protected:
    void OnEngineMade() override { events = std::make_unique<EventLog>(*engine); }
    void OnStopping() override { events.reset(); }

    /// Frames until the event has come, at most `limit`; false when it never came.
    bool FramesUntil(GUIEventID id, int limit) {
        for (int i = 0; i < limit && events->Count(id) == 0; ++i) Frame();
        return events->Count(id) > 0;
    }

    /// Moves the chisel's cutting end along the current pattern's outline from one end of the
    /// piece to the other, a small step a frame, as a careful player would.
    void CarveAlongThePattern() {
        GameObject* chisel = engine->FindObjectOfType<TurningChisel>() != nullptr
                                 ? &engine->FindObjectOfType<TurningChisel>()->gameObject()
                                 : nullptr;
        ASSERT_NE(chisel, nullptr);
        const std::vector<Vector2> outline = PatternShape::Current()->TransformedPoints();
        auto radiusAt = [&](float x) {
            for (std::size_t i = 1; i < outline.size(); ++i) {
                if (x <= outline[i].x) {
                    const float t = (x - outline[i - 1].x) / (outline[i].x - outline[i - 1].x);
                    return outline[i - 1].y + t * (outline[i].y - outline[i - 1].y);
                }
            }
            return outline.back().y;
        };
        const float half = 0.5f * LatheScene::kWorkpieceWidth;
        for (float x = -half - 3.0f; x <= half + 3.0f; x += 0.5f) {
            const float clamped = std::clamp(x, outline.front().x, outline.back().x);
            chisel->transform().SetPosition({x, -radiusAt(clamped), 0.0f});
            Frame();
        }
    }

    std::unique_ptr<EventLog> events;
};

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

    // Leaving the level: scene 0, which leads into the play scene on the next level.
    Play().CreateOrChangeToNextState();
    EXPECT_EQ(Play().GetState(), nullptr);
    Frames(3);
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
