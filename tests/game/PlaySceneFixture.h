#pragma once
// Tests of the play flow: the real play scene on a headless screen, its interface events
// logged with the time they came, and the player record in the test's own data folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <string>
#include <memory>
#include <optional>
#include <vector>

#include "carving/TurningChisel.h"
#include "events/GUIEventDispatcher.h"
#include "game/GameScenes.h"
#include "game/LatheScene.h"
#include "game/PlayScene.h"
#include "geometry/PatternShape.h"
#include "home/HomeScene.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/screen/Renderer.h"
#include "platform/storage/PersistentData.h"
#include "platform/ui/Button.h"
#include "play/PlaySystem.h"
#include "progress/LevelController.h"
#include "progress/LevelManager.h"
#include "progress/MainMenuLevels.h"

namespace turnery::testing {

constexpr float kDt = 1.0f / 60.0f;

/// Every interface event the level sends, in order, with the time it came.
class EventLog {
  public:
    struct Entry {
        GUIEventID id;
        double time;
        std::optional<float> accuracy;
        std::optional<int> money;
    };

    /// Runs inside every event, after it was logged: a test's look at the scene at that moment.
    std::function<void(GUIEventID)> onEvent;

    explicit EventLog(const Engine& engine) : engine_(engine) { Attach(); }
    /// Registers the log again: the interface's canvas controller empties the dispatcher when
    /// its scene goes, so every reload of the play scene calls this before building.
    void Attach() {
        ForEach([this](GUIEventID id, const GUIEventCallback& cb) {
            GUIEventDispatcher::Instance().RemoveEvent(id, cb);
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
        if (onEvent) onEvent(Id);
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

/// The play scene on a headless screen, with the record file in the test's data folder.
class PlaySceneTest : public ::testing::Test {
  public:
    /// Screen size, pixels.
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;
    /// Frame time, seconds.
    static constexpr float kDt = testing::kDt;

  protected:
    /// Called in Start once the engine exists, before the play scene loads.
    virtual void OnEngineMade() {}
    /// Called first in Stop, while the engine still exists.
    virtual void OnStopping() {}
    /// The scene Start opens: the play scene, unless a test starts where the game does.
    virtual int FirstScene() const { return GameScenes::kPlay; }
    /// Called in SetUp once the test has its own data folder, before the engine exists: the
    /// place to leave a record on the disk for the game to find.
    virtual void BeforeStart() {}

    void SetUp() override {
        UseOwnDataFolder();
        BeforeStart();
        backend = std::make_unique<HeadlessBackend>(
            HeadlessBackend::Settings{kWidth, kHeight, kDt, 0});
        Start();
    }
    void TearDown() override {
        Stop();
        setenv("TURNERY_DATA_DIR", SuiteDataFolder().c_str(), 1);
    }

    /// The suite's data folder, as the test runner set it.
    static const std::string& SuiteDataFolder() {
        static const std::string folder = PersistentData::Folder().string();
        return folder;
    }
    /// Gives this test an empty data folder of its own: the runner starts the tests of a suite
    /// side by side, and one test's record must not be another's.
    static void UseOwnDataFolder() {
        const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test.test_suite_name()) + "." + test.name();
        std::replace(name.begin(), name.end(), '/', '_');
        const std::filesystem::path folder = std::filesystem::path(SuiteDataFolder()) / name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        setenv("TURNERY_DATA_DIR", folder.c_str(), 1);
    }

    /// A fresh engine with the game's scenes, on FirstScene().
    void Start() {
        engine = std::make_unique<Engine>();
        engine->GetInput().SetScreenSize(kWidth, kHeight);
        renderer = std::make_unique<Renderer>(backend->Device());
        renderer->Install(*engine);
        events = std::make_unique<EventLog>(*engine);
        OnEngineMade();
        GameScenes::Register(*engine, {.home = [this](Engine& e) { home = HomeScene::Build(e); },
                                       .play =
                                           [this](Engine& e) {
                                               if (events) events->Attach();
                                               PlayScene::Build(e);
                                           }});
        engine->LoadScene(FirstScene());
    }
    void Stop() {
        OnStopping();
        events.reset();
        home.reset();
        if (engine) engine->SetRenderCallback({});
        engine.reset();  // its paint textures go before the renderer's device
        renderer.reset();
    }

    static std::filesystem::path RecordPath() {
        return PersistentData::Folder() / LevelManager::kFileName;
    }

    void Frame(std::vector<Touch> touches = {}) {
        backend->BeginFrame(engine->GetInput());
        engine->GetInput().SetTouches(std::move(touches));
        engine->Step(kDt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Frames until the event has come, at most `limit`; false when it never came.
    bool FramesUntil(GUIEventID id, int limit) {
        for (int i = 0; i < limit && events->Count(id) == 0; ++i) Frame();
        return events->Count(id) > 0;
    }

    PlaySystem& Play() const { return PlaySystem::Instance(); }
    GameObject& Workpiece() const { return *engine->FindObject(LatheScene::kWorkpieceName); }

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

    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<EventLog> events;
    /// The home screen's parts as last built; valid while it is the loaded scene.
    std::optional<HomeScene::Parts> home;
};

/// The game from its home screen as at program start: the menu's remembered page and level
/// are reset before each test and after it.
class HomeSceneTest : public PlaySceneTest {
  protected:
    void SetUp() override {
        ResetMenuMemory();
        PlaySceneTest::SetUp();
    }
    void TearDown() override {
        PlaySceneTest::TearDown();
        ResetMenuMemory();
    }
    int FirstScene() const override { return GameScenes::kHome; }

    /// A finger down and up on the middle of the button's touch rectangle; fails when the
    /// button is not on the screen.
    void Tap(const ui::Button& button) {
        const ScreenRect r = button.TouchRect();
        ASSERT_GT(r.size.x, 0.0f) << button.gameObject().Name() << " is not on the screen";
        const Vector2 centre = r.min + 0.5f * r.size;
        Frame({Touch{0, centre, TouchPhase::Began}});
        Frame({Touch{0, centre, TouchPhase::Ended}});
    }

    static void ResetMenuMemory() {
        MainMenuLevels::x = 0;
        LevelController::LvlNo = 0;
    }
};

}  // namespace turnery::testing

namespace turnery {
/// The play scene fixture, for tests outside the testing namespace.
using PlaySceneFixture = testing::PlaySceneTest;
}  // namespace turnery
