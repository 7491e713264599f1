// The background helpers: the level's colour taken in turn from the authored list, the quad
// fitted to the camera's view once at creation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "events/GUIEventDispatcher.h"
#include "interface/BackgroundColor.h"
#include "interface/BackgroundFitCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "progress/LevelManager.h"

namespace turnery {
namespace {

using ::testing::HasSubstr;

// One ColorIndex call and the index it must give. The out-of-range test reuses the type, and there
// the index is only a filler that is not compared.
struct IndexCase {
    int level;
    int count;
    int index;
};

TEST(BackgroundColorIndexTest, LevelsTakeTheColoursInTurn) {
    // The expected index is (level - 1) % count, since levels count from 1 and the list from 0:
    // level 5 of 3 gives 4 % 3 = 1, and INT_MAX of 4 gives 2147483646 % 4 = 2.
    const IndexCase cases[] = {
        {1, 1, 0}, {7, 1, 0},  // one colour serves every level
        {1, 3, 0}, {2, 3, 1}, {3, 3, 2}, {4, 3, 0},
        {5, 3, 1}, {4, 4, 3}, {5, 4, 0}, {INT_MAX, 4, 2},  // (INT_MAX - 1) % 4
    };
    for (const IndexCase& c : cases) {
        EXPECT_EQ(BackgroundColor::ColorIndex(c.level, c.count), c.index)
            << "level " << c.level << " of " << c.count << " colours";
    }
}

TEST(BackgroundColorIndexTest, NoColoursOrALevelBelowOneIsOutOfRange) {
    // Each row breaks plain remainder arithmetic in its own way. A count of 0 would divide by
    // zero, level 0 would give -1, and level -2 would give -3 % 3 = 0, which looks like a valid
    // index. INT_MIN - 1 would overflow, so the range must be checked before the subtraction.
    const IndexCase cases[] = {{1, 0, 0}, {0, 3, 0}, {-1, 3, 0}, {-2, 3, 0}, {INT_MIN, 3, 0}};
    for (const IndexCase& c : cases) {
        EXPECT_THROW(BackgroundColor::ColorIndex(c.level, c.count), std::out_of_range)
            << "level " << c.level << " of " << c.count << " colours";
    }
}

/// A fresh engine with a loaded player record and a background quad with a shared material.
class BackgroundColorTest : public ::testing::Test {
  protected:
    // The dispatcher and the level manager are shared by the whole process, so callbacks left by
    // an earlier test are dropped before anything new is built.
    void SetUp() override {
        GUIEventDispatcher::Instance().ClearEvent();
        manager = &LevelManager::Instance();
        manager->Load(true);
        shared = std::make_shared<Material>();
        shared->SetColor("_Color", kAuthored);
        background = &engine->CreateObject("Background");
        renderer = &background->AddComponent<MeshRenderer>();
        renderer->sharedMaterial = shared;
    }
    // The engine goes first, so whatever its components do to the dispatcher while being destroyed
    // happens before the final clearing.
    void TearDown() override {
        engine.reset();
        GUIEventDispatcher::Instance().ClearEvent();
    }

    // Can be called more than once in a test; each call adds another component to the same
    // background object.
    BackgroundColor& AddBackgroundColor(std::vector<Color> colors) {
        return background->AddConfiguredComponent<BackgroundColor>(
            [&](BackgroundColor& b) { b.colorCache = std::move(colors); });
    }
    // The level is written before the event is sent, because the callback takes the level from the
    // player record and not from the payload.
    void StartLevel(int level) {
        manager->PlayerData()->levelIndex = level;
        GUIEventDispatcher::Instance().NotifyEvent(GUIEventID::StartLevel);
    }
    // Reads the material the renderer draws with, which may differ from the shared one.
    Color Shown() const { return renderer->DrawMaterial()->GetColor("_Color").value(); }

    // Grey is not among kFour, so a colour that was left alone cannot be mistaken for one that was
    // set.
    static constexpr Color kAuthored{0.5f, 0.5f, 0.5f, 1.0f};
    const std::vector<Color> kFour{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};

    // Held by pointer so that TearDown can destroy it at a chosen moment.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    LevelManager* manager = nullptr;
    std::shared_ptr<Material> shared;
    GameObject* background = nullptr;
    MeshRenderer* renderer = nullptr;
};

TEST_F(BackgroundColorTest, ListensFromBeforeItsFirstFrameAndColoursItsOwnMaterialCopy) {
    AddBackgroundColor(kFour);
    // Had the component been listening already, this would have shown kFour[1].
    StartLevel(2);
    EXPECT_EQ(Shown(), kAuthored) << "not registered before its first frame";

    engine->Step(0.016f);
    StartLevel(4);
    EXPECT_EQ(Shown(), kFour[3]);
    StartLevel(5);
    EXPECT_EQ(Shown(), kFour[0]);
    // The colour has changed twice by now, so an untouched shared material proves that the writes
    // went to the renderer's own copy.
    EXPECT_EQ(shared->GetColor("_Color").value(), kAuthored) << "the shared material changed";
}

TEST_F(BackgroundColorTest, AnEmptyListOrALevelBelowOneKeepsTheColourAndNamesTheObject) {
    BackgroundColor& empty = AddBackgroundColor({});
    manager->PlayerData()->levelIndex = 1;
    try {
        // Called directly and without an engine step, so the exception comes straight to the test
        // instead of passing through the dispatcher.
        empty.ChangeColor({});
        ADD_FAILURE() << "an empty colour list gave a colour";
    } catch (const std::out_of_range& error) {
        EXPECT_THAT(error.what(), HasSubstr("'Background'"));
    }
    EXPECT_EQ(Shown(), kAuthored);

    BackgroundColor& four = AddBackgroundColor(kFour);
    manager->PlayerData()->levelIndex = 0;
    EXPECT_THROW(four.ChangeColor({}), std::out_of_range);
    EXPECT_EQ(Shown(), kAuthored);
}

TEST_F(BackgroundColorTest, ADestroyedBackgroundIsNoLongerCalled) {
    AddBackgroundColor(kFour);
    engine->Step(0.016f);
    // Confirms that the callback was there, so the zero below can only come from the destruction.
    ASSERT_EQ(GUIEventDispatcher::Instance().CallbackCount(GUIEventID::StartLevel), 1u);
    engine->Destroy(*background);
    engine->Step(0.016f);
    EXPECT_EQ(GUIEventDispatcher::Instance().CallbackCount(GUIEventID::StartLevel), 0u);
    GUIEventDispatcher::Instance().NotifyEvent(GUIEventID::StartLevel);  // ASan: no call into it
}

/// A 16:9 screen and a main camera.
class BackgroundFitCameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.GetInput().SetScreenSize(1600, 900);
        camera = &engine.CreateObject("Main Camera").AddComponent<Camera>();
    }
    // The distance is set while the component is being configured, because the fit is made at
    // creation; setting it on the finished component would come too late.
    Transform& AddQuad(float distance = 40.0f) {
        GameObject& quad = engine.CreateObject("Background");
        quad.AddConfiguredComponent<BackgroundFitCamera>(
            [distance](BackgroundFitCamera& f) { f.distanceToCamera = distance; });
        return quad.transform();
    }

    Engine engine;
    Camera* camera = nullptr;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(BackgroundFitCameraTest, CoversTheViewAtItsDistanceOnceAtCreation) {
    Transform& quad = AddQuad();
    ExpectNear(quad.Position(), Vector3(0, 0, 40), 1e-4f);
    // The height is 2 * 40 * tan(30°) = 46.188 for a vertical field of view of 60 degrees, and the
    // width is that times 16/9 = 82.112.
    ExpectNear(quad.LocalScale(), Vector3(82.112f, 46.188f, 1.0f), 1e-3f);

    // A second fit would now give a height of 2 * 40 * tan(45°) = 80 and a width of 80 * 900/1600
    // = 45, so the unchanged scale shows that none takes place.
    camera->fieldOfView = 90.0f;
    engine.GetInput().SetScreenSize(900, 1600);
    engine.Step(0.016f);
    ExpectNear(quad.LocalScale(), Vector3(82.112f, 46.188f, 1.0f), 1e-3f);
}

TEST_F(BackgroundFitCameraTest, StandsAlongATurnedAndMovedCameraForward) {
    // Pose, field of view and screen size must all be set before AddQuad, which takes them in at
    // once.
    camera->transform().SetLocalPosition(Vector3(1, 2, 3));
    camera->transform().SetLocalEulerAngles(Vector3(0, 90, 0));  // looks along +x
    camera->fieldOfView = 90.0f;
    engine.GetInput().SetScreenSize(1000, 1000);
    Transform& quad = AddQuad(10.0f);
    // The camera's position (1, 2, 3) plus 10 units along +x. The size is 2 * 10 * tan(45°) = 20
    // both ways, as the screen is square.
    ExpectNear(quad.Position(), Vector3(11, 2, 3), 1e-4f);
    ExpectNear(quad.LocalScale(), Vector3(20, 20, 1), 1e-3f);
}

TEST_F(BackgroundFitCameraTest, WithoutAMainCameraItFailsNamingTheObject) {
    camera->isMain = false;
    // The capture must exist before the quad is added, since the error is logged during creation.
    LogCapture log;
    Transform& quad = AddQuad();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Background"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no main camera"));
    // A tolerance of zero demands the exact unit scale: the failed component has not touched the
    // quad.
    ExpectNear(quad.LocalScale(), Vector3(1, 1, 1), 0.0f);
}

}  // namespace
}  // namespace turnery
