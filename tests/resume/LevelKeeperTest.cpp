// A level in progress kept in the data folder and gone on with at the next start: the real
// play scene on a headless screen, carved and painted by touch.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "carving/TurningController.h"
#include "game/PlaySceneFixture.h"
#include "painting/PaintingController.h"
#include "platform/ui/Button.h"
#include "resume/LevelKeeper.h"
#include "resume/LevelSnapshot.h"
#include "resume/ResumeOffer.h"

namespace turnery {
namespace {

namespace fs = std::filesystem;

class LevelKeeperTest : public PlaySceneFixture {
  protected:
    int FirstScene() const override { return firstScene; }

    /// A fresh engine (as at the next start) on the home screen, whose play scene puts a kept
    /// level back as the game's does; true when it offers to go on with a kept level.
    bool Restart() {
        Stop();
        firstScene = GameScenes::kHome;
        Start();
        engine->RegisterScene(GameScenes::kPlay, GameScenes::kPlayName, [this](Engine& e) {
            events->Attach();
            PlayScene::Build(e);
            LevelKeeper::AfterPlaySceneBuilt(e);
        });
        return ResumeOffer::ShowIfKept(*engine);
    }

    IntPolygon Profile() const {
        return *Workpiece().GetComponent<TurningController>()->polygon;
    }
    Image Paint() const {
        return Workpiece().GetComponent<PaintingController>()->mainTexture->ReadPixels();
    }
    std::string State() const { return PlayScene::Read(*engine).state; }

    /// Strokes a finger across the middle of the screen for `frames` frames.
    void PaintAStroke(int frames) {
        for (int i = 0; i < frames; ++i) {
            const float x = 40.0f + 190.0f * static_cast<float>(i) / static_cast<float>(frames);
            const TouchPhase phase = i == 0            ? TouchPhase::Began
                                     : i == frames - 1 ? TouchPhase::Ended
                                                       : TouchPhase::Moved;
            Frame({Touch{0, Vector2(x, 300.0f), phase}});
        }
        Frames(2);
    }

    ui::Button& OfferButton(const char* name) {
        GameObject* object = engine->FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<ui::Button>();
    }

    /// Frames until the level is back (the resumer gone), at most `limit`.
    bool FramesUntilResumed(int limit) {
        for (int i = 0; i < limit; ++i) {
            Frame();
            if (engine->ActiveScene() == GameScenes::kPlay &&
                engine->FindObject(LevelResumer::kObjectName) == nullptr) {
                return true;
            }
        }
        return false;
    }

    int firstScene = GameScenes::kPlay;
};

// Blank paint: what the paint texture holds before a stroke.
int CountPainted(const Image& image, const Image& blank) {
    int painted = 0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        painted += image.rgba[i] != blank.rgba[i] || image.rgba[i + 1] != blank.rgba[i + 1] ||
                   image.rgba[i + 2] != blank.rgba[i + 2];
    }
    return painted;
}

TEST_F(LevelKeeperTest, ACarvedAndPaintedLevelComesBackAsItWasLeft) {
    Frames(2);
    // An untouched blank is nothing to go on with.
    LevelKeeper::KeepNow(*engine);
    EXPECT_FALSE(fs::exists(PersistentData::Folder() / LevelSnapshot::kFileName));

    CarveAlongThePattern();
    const IntPolygon carved = Profile();
    ASSERT_GT(carved.size(), 4u);
    Play().CreateOrChangeToNextState();
    ASSERT_TRUE(FramesUntil(GUIEventID::EnterColorPainting, 300));
    const Image blank = Paint();
    PaintAStroke(30);
    const Image painted = Paint();
    ASSERT_GT(CountPainted(painted, blank), 500) << "the stroke painted the piece";
    LevelKeeper::KeepNow(*engine);

    ASSERT_TRUE(Restart());
    ASSERT_NE(engine->FindObject(ResumeOffer::kQuestionName), nullptr);
    OfferButton(ResumeOffer::kGoOnButton).Press();
    ASSERT_TRUE(FramesUntilResumed(400));
    EXPECT_EQ(State(), LevelSnapshot::kColourPainting);
    EXPECT_EQ(PlayScene::Read(*engine).level, 1);
    EXPECT_EQ(Profile(), carved);
    EXPECT_EQ(Paint().rgba, painted.rgba) << "the paint, texel for texel";

    // It plays on from there: another stroke paints over the kept paint.
    PaintAStroke(10);
    EXPECT_GT(CountPainted(Paint(), painted), 0);
}

TEST_F(LevelKeeperTest, DecalPaintingComesBackInDecalPaintingAndStartOverForgetsTheLevel) {
    Frames(2);
    CarveAlongThePattern();
    const IntPolygon carved = Profile();
    Play().CreateOrChangeToNextState();
    ASSERT_TRUE(FramesUntil(GUIEventID::EnterColorPainting, 300));
    Play().CreateOrChangeToNextState();
    ASSERT_TRUE(FramesUntil(GUIEventID::EnterDecalPainting, 10));
    LevelKeeper::KeepNow(*engine);

    ASSERT_TRUE(Restart());
    OfferButton(ResumeOffer::kGoOnButton).Press();
    ASSERT_TRUE(FramesUntilResumed(400));
    EXPECT_EQ(State(), LevelSnapshot::kDecalPainting);
    EXPECT_EQ(Profile(), carved);

    // Judged: nothing left to go on with, even before the game goes away again.
    ASSERT_TRUE(fs::exists(PersistentData::Folder() / LevelSnapshot::kFileName));
    Play().CreateOrChangeToNextState();
    Frames(2);
    EXPECT_FALSE(fs::exists(PersistentData::Folder() / LevelSnapshot::kFileName));
    LevelKeeper::KeepNow(*engine);
    EXPECT_FALSE(fs::exists(PersistentData::Folder() / LevelSnapshot::kFileName));

    // Kept once more, then refused: the file goes and the home screen stays.
    LevelSnapshot kept{1, LevelSnapshot::kCarving, carved, std::nullopt};
    kept.Save(PersistentData::Folder());
    ASSERT_TRUE(Restart());
    OfferButton(ResumeOffer::kStartOverButton).Press();
    Frames(2);
    EXPECT_EQ(engine->ActiveScene(), GameScenes::kHome);
    EXPECT_EQ(engine->FindObject(ResumeOffer::kQuestionName), nullptr);
    EXPECT_FALSE(fs::exists(PersistentData::Folder() / LevelSnapshot::kFileName));
}

struct BadSnapshot {
    const char* name;
    std::string json;
};

TEST_F(LevelKeeperTest, AKeptLevelThatCannotBeReadIsMovedAsideAndOffersNothing) {
    const std::string profile = "[[0,0],[0,-100],[100,-100],[100,0],[50,0]]";
    const std::vector<BadSnapshot> cases = {
        {"not JSON", "{\"level\": 1,"},
        {"another version", "{\"version\":9,\"level\":1,\"state\":\"TurningState\",\"profile\":" +
                                profile + "}"},
        {"level 0", "{\"version\":1,\"level\":0,\"state\":\"TurningState\",\"profile\":" +
                        profile + "}"},
        {"the evaluation", "{\"version\":1,\"level\":1,\"state\":\"EvaluatingState\",\"profile\":" +
                               profile + "}"},
        {"two points", "{\"version\":1,\"level\":1,\"state\":\"TurningState\",\"profile\":"
                       "[[0,0],[1,1]]}"},
        {"a point of three", "{\"version\":1,\"level\":1,\"state\":\"TurningState\",\"profile\":"
                             "[[0,0,0],[0,-1],[1,-1]]}"},
        {"a point far out", "{\"version\":1,\"level\":1,\"state\":\"TurningState\",\"profile\":"
                            "[[0,0],[0,-1],[9000000000000000,-1]]}"},
        {"painting without its paint",
         "{\"version\":1,\"level\":1,\"state\":\"ColorPaintingState\",\"paint\":"
         "\"level-in-progress.png\",\"profile\":" + profile + "}"},
    };
    const fs::path folder = PersistentData::Folder();
    EXPECT_FALSE(Restart()) << "nothing kept, nothing offered";
    for (const BadSnapshot& c : cases) {
        fs::remove(folder / "level-in-progress.json.corrupt");
        std::ofstream(folder / LevelSnapshot::kFileName) << c.json;
        EXPECT_FALSE(LevelSnapshot::Load(folder)) << c.name;
        EXPECT_FALSE(fs::exists(folder / LevelSnapshot::kFileName)) << c.name;
        EXPECT_TRUE(fs::exists(folder / "level-in-progress.json.corrupt")) << c.name;
    }
    // The same file made right loads.
    std::ofstream(folder / LevelSnapshot::kFileName)
        << "{\"version\":1,\"level\":3,\"state\":\"TurningState\",\"profile\":" + profile + "}";
    const std::optional<LevelSnapshot> good = LevelSnapshot::Load(folder);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->level, 3);
    EXPECT_EQ(good->profile.size(), 5u);
    EXPECT_EQ(good->profile[4], IntPoint(50, 0));
}

}  // namespace
}  // namespace turnery
