// The showroom as a player meets it, by touch on a headless screen: a passed level's piece is
// kept (profile, paint, level, accuracy, verdict) and stands on the shelves; the home screen's
// button opens them; a tap opens a piece alone, where a drag turns and tilts it, a pinch
// zooms, a double tap resets, with the piece on the screen after every step; both exports
// write their files and name them; Delete asks first, and Back and home lead out.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "events/GUIEventID.h"
#include "game/GameScenes.h"
#include "game/ShowroomScene.h"
#include "home/HomeScene.h"
#include "levelmenu/ScoreText.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/LevelController.h"
#include "progress/MainMenuLevels.h"
#include "showroom/PieceStore.h"
#include "showroom/Showroom.h"
#include "showroom/StlFile.h"

namespace turnery {
namespace {

class ShowroomSceneTest : public testing::HomeSceneTest {
  protected:
    ui::Button& ButtonNamed(const char* name) {
        GameObject* object = engine->FindObject(name);
        if (object == nullptr) throw std::runtime_error(std::string("no object ") + name);
        return *object->GetComponent<ui::Button>();
    }
    Showroom& Room() { return *engine->FindObjectOfType<Showroom>(); }
    ui::Button& Card(int shelf, int k) {
        ui::RectTransform* row = Room().shelves->RowFor(shelf);
        if (row == nullptr) throw std::runtime_error("shelf not shown");
        return *row->transform().Find(Showroom::kCardName + std::to_string(k))->gameObject().GetComponent<ui::Button>();
    }
    /// Opens the showroom from a fresh home screen, by touch.
    void OpenShowroom() {
        Frame();
        Tap(*home->start);
        Frames(20);
        Tap(*home->showroomButton);
        Frames(2);
        ASSERT_EQ(engine->ActiveScene(), GameScenes::kShowroom);
    }

    /// Share of the screen's middle band (where no button is) that is not the backdrop, and
    /// whether the piece's middle shows: the piece is on the screen.
    void ExpectPieceOnScreen(const std::string& step) {
        SCOPED_TRACE(step);
        const Image frame = backend->ReadPixels();
        const Color back = Room().camera->backgroundColor;
        auto isBackdrop = [&](int x, int y) {
            const auto p = frame.Pixel(x, y);
            return std::abs(p[0] - back.r * 255) < 6 && std::abs(p[1] - back.g * 255) < 6 &&
                   std::abs(p[2] - back.b * 255) < 6;
        };
        int piece = 0, total = 0;
        for (int y = frame.height * 3 / 10; y < frame.height * 7 / 10; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                ++total;
                piece += isBackdrop(x, y) ? 0 : 1;
            }
        }
        EXPECT_GT(piece, total / 20) << "the piece is not on the screen";
        const Vector3 middle = Room().camera->WorldToScreenPoint(Vector3(0.0f));
        EXPECT_NEAR(middle.x, frame.width / 2.0f, 2.0f);
        EXPECT_NEAR(middle.y, frame.height / 2.0f, 2.0f);
        EXPECT_FALSE(isBackdrop(frame.width / 2, frame.height / 2)) << "nothing at the piece's middle";
    }

    static void KeepPieces(int count) {
        PieceStore store = PieceStore::InDataFolder();
        for (int i = 1; i <= count; ++i) {
            Piece piece;
            piece.level = i;
            piece.accuracy = 0.5f + 0.01f * i;
            piece.passed = true;
            piece.date = "2027-01-03T04:22:00Z";
            piece.profile = {{-45.0f, 30.0f}, {-10.0f, 12.0f + i}, {10.0f, 12.0f + i}, {45.0f, 24.0f}};
            store.Add(piece);
        }
    }
};

TEST_F(ShowroomSceneTest, APassedLevelsPieceIsKeptAndStandsOnTheShelves) {
    Frame();
    Tap(*home->start);
    Frames(20);
    Tap(*home->play);
    Frames(3);
    ASSERT_EQ(engine->ActiveScene(), GameScenes::kPlay);
    Frames(5);
    CarveAlongThePattern();
    Play().CreateOrChangeToNextState();
    Frames(90);
    // A stroke of paint, so the piece has some to keep.
    for (int i = 0; i <= 20; ++i) {
        const Vector2 at(kWidth * (0.2f + 0.03f * i), kHeight * 0.62f);
        Frame({Touch{4, at, i == 0 ? TouchPhase::Began : i == 20 ? TouchPhase::Ended : TouchPhase::Moved}});
    }
    for (int i = 0; i < 2; ++i) {
        Play().CreateOrChangeToNextState();
        Frames(90);
    }
    ASSERT_TRUE(FramesUntil(GUIEventID::CanRestartOrGoNext, 400));
    const float accuracy = *events->Find(GUIEventID::StartEvaluating)->accuracy;

    const std::vector<Piece> kept = PieceStore::InDataFolder().LoadAll();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].level, 1);
    EXPECT_TRUE(kept[0].passed);
    EXPECT_FLOAT_EQ(kept[0].accuracy, accuracy);
    EXPECT_EQ(kept[0].date.size(), 20u) << kept[0].date;
    EXPECT_GT(kept[0].profile.size(), 2u);
    ASSERT_EQ(kept[0].paint.width, 128);
    int painted = 0;
    for (std::size_t i = 3; i < kept[0].paint.rgba.size(); i += 4) painted += kept[0].paint.rgba[i] > 128;
    EXPECT_GT(painted, 20) << "the stroke is not in the kept paint";

    Play().CreateOrChangeToNextState();  // home
    Frames(25);
    ASSERT_EQ(engine->ActiveScene(), GameScenes::kHome);
    Tap(*home->showroomButton);
    Frames(3);
    ASSERT_EQ(engine->ActiveScene(), GameScenes::kShowroom);
    ASSERT_EQ(Room().Pieces().size(), 1u);
    EXPECT_EQ(Room().Pieces()[0].id, kept[0].id);
    ASSERT_NE(Room().ThumbnailOf(0), nullptr) << "the piece is not drawn on its card";
    GameObject* caption = Card(0, 0).gameObject().transform().Find("Card0/Caption") != nullptr
                              ? &Card(0, 0).gameObject().transform().Find("Card0/Caption")->gameObject()
                              : nullptr;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<ui::Text>()->text,
              "Level 1\n" + ScoreText::ForAccuracy(accuracy));
    EXPECT_FALSE(Card(0, 1).gameObject().ActiveSelf());  // one piece: the shelf's other place is empty
}

TEST_F(ShowroomSceneTest, TheShelvesPicturesAreDrawnAgainOnANewDevice) {
    KeepPieces(2);
    OpenShowroom();
    Frames(5);
    ASSERT_NE(Room().ThumbnailOf(0), nullptr);
    const Image drawn = Room().ThumbnailOf(0)->ReadPixels();

    // A new device, as a browser gives one after taking its context away.
    engine->SetRenderCallback({});
    renderer.reset();
    backend.reset();
    backend = std::make_unique<HeadlessBackend>(HeadlessBackend::Settings{kWidth, kHeight, kDt, 0});
    renderer = std::make_unique<Renderer>(backend->Device());
    renderer->Install(*engine);
    Frames(5);
    const std::shared_ptr<RenderTexture> again = Room().ThumbnailOf(0);
    ASSERT_NE(again, nullptr) << "no picture on the shelf";
    ASSERT_TRUE(again->IsCreated()) << "the shelf shows a picture of the lost device";
    EXPECT_EQ(again->ReadPixels().rgba, drawn.rgba);
}

TEST_F(ShowroomSceneTest, APlayerTurnsZoomsExportsAndDeletesAPieceByTouch) {
    KeepPieces(3);
    OpenShowroom();
    Showroom& room = Room();
    ASSERT_EQ(room.Pieces().size(), 3u);
    EXPECT_EQ(room.Pieces()[0].level, 3);  // newest first
    EXPECT_EQ(room.shelves->ItemCount(), 2);
    for (int i = 0; i < 3; ++i) EXPECT_NE(room.ThumbnailOf(i), nullptr) << i;

    Tap(Card(0, 1));  // the second newest
    ASSERT_EQ(room.Selected(), 1);
    Frame();
    ExpectPieceOnScreen("opened");
    const float distance = room.Orbit().Distance();

    // One finger across a quarter of the screen's width: a quarter turn; up a tenth of its
    // height: 18° more tilt.
    const Vector2 from(kWidth * 0.3f, kHeight * 0.5f);
    const Vector2 to = from + Vector2(kWidth * 0.25f, kHeight * 0.1f);
    Frame({Touch{0, from, TouchPhase::Began}});
    for (int i = 1; i <= 8; ++i) {
        Frame({Touch{0, from + (to - from) * (i / 8.0f), TouchPhase::Moved}});
        ExpectPieceOnScreen("dragging " + std::to_string(i));
    }
    Frame({Touch{0, to, TouchPhase::Ended}});
    EXPECT_NEAR(room.Orbit().Turn(), 90.0f, 0.1f);
    EXPECT_NEAR(room.Orbit().Tilt(), room.Orbit().GetSettings().defaultTilt + 18.0f, 0.1f);

    // Two fingers spreading from 60 to 90 pixels: closer by 1.5.
    auto pinch = [&](float span, TouchPhase phase) {
        return std::vector<Touch>{Touch{1, {kWidth * 0.5f - span / 2, kHeight * 0.5f}, phase},
                                  Touch{2, {kWidth * 0.5f + span / 2, kHeight * 0.5f}, phase}};
    };
    Frame(pinch(60.0f, TouchPhase::Began));
    for (int i = 1; i <= 6; ++i) {
        Frame(pinch(60.0f + 5.0f * i, TouchPhase::Moved));
        ExpectPieceOnScreen("pinching " + std::to_string(i));
    }
    Frame(pinch(90.0f, TouchPhase::Ended));
    EXPECT_NEAR(room.Orbit().Distance(), distance / 1.5f, 0.01f * distance);
    // Spread far: held at the nearest distance, the piece still there.
    Frame(pinch(20.0f, TouchPhase::Began));
    Frame(pinch(260.0f, TouchPhase::Moved));
    Frame(pinch(260.0f, TouchPhase::Ended));
    EXPECT_FLOAT_EQ(room.Orbit().Distance(), room.Orbit().GetSettings().minDistance);
    ExpectPieceOnScreen("zoomed in fully");
    // A double tap: back to the start.
    for (int tap = 0; tap < 2; ++tap) {
        Frame({Touch{0, {kWidth * 0.5f, kHeight * 0.5f}, TouchPhase::Began}});
        Frame({Touch{0, {kWidth * 0.5f, kHeight * 0.5f}, TouchPhase::Ended}});
    }
    EXPECT_EQ(room.Orbit().Turn(), 0.0f);
    EXPECT_FLOAT_EQ(room.Orbit().Distance(), distance);
    ExpectPieceOnScreen("reset");

    // Both exports, each named in the notice.
    const std::string stem = std::filesystem::path(room.Pieces()[1].id).stem().string();
    const std::filesystem::path exports = PersistentData::Folder() / Showroom::kExportsFolderName;
    Tap(ButtonNamed(ShowroomScene::kExportPictureName));
    ASSERT_TRUE(std::filesystem::exists(exports / (stem + ".png")));
    EXPECT_EQ(room.Notice(), "Saved exports/" + stem + ".png");
    std::ifstream png(exports / (stem + ".png"), std::ios::binary);
    std::vector<unsigned char> header(24);
    png.read(reinterpret_cast<char*>(header.data()), 24);
    auto be32 = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    EXPECT_EQ(be32(16), 1080);
    EXPECT_EQ(be32(20), 1080);
    Tap(ButtonNamed(ShowroomScene::kExportStlName));
    EXPECT_EQ(room.Notice(), "Saved exports/" + stem + ".stl");
    std::ifstream stl(exports / (stem + ".stl"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stl)), {});
    EXPECT_GT(StlFile::Decode(bytes).facets.size(), 100u);
    ExpectPieceOnScreen("after the exports");

    // Delete asks first; Keep keeps it.
    const std::string id = room.Pieces()[1].id;
    Tap(ButtonNamed(ShowroomScene::kDeleteName));
    EXPECT_TRUE(room.AskingToDelete());
    Tap(ButtonNamed(ShowroomScene::kKeepName));
    EXPECT_FALSE(room.AskingToDelete());
    EXPECT_EQ(room.Pieces().size(), 3u);
    Tap(ButtonNamed(ShowroomScene::kDeleteName));
    Tap(ButtonNamed(ShowroomScene::kConfirmDeleteName));
    EXPECT_EQ(room.Selected(), -1);
    ASSERT_EQ(room.Pieces().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(PersistentData::Folder() / PieceStore::kFolderName / id));
    EXPECT_EQ(PieceStore::InDataFolder().LoadAll().size(), 2u);

    // Back from a piece to the shelves, and home from there.
    Tap(Card(0, 0));
    ASSERT_EQ(room.Selected(), 0);
    Tap(ButtonNamed(ShowroomScene::kBackName));
    EXPECT_EQ(room.Selected(), -1);
    Tap(ButtonNamed(ShowroomScene::kHomeButtonName));
    Frames(2);
    EXPECT_EQ(engine->ActiveScene(), GameScenes::kHome);
}

TEST_F(ShowroomSceneTest, AnExportThatCannotBeWrittenSaysSoAndLosesNothing) {
    KeepPieces(1);
    // A file where the exports folder should be.
    std::ofstream(PersistentData::Folder() / Showroom::kExportsFolderName) << "in the way";
    OpenShowroom();
    Tap(Card(0, 0));
    ASSERT_EQ(Room().Selected(), 0);
    Tap(ButtonNamed(ShowroomScene::kExportStlName));
    EXPECT_EQ(Room().Notice(), "The model could not be saved");
    Tap(ButtonNamed(ShowroomScene::kExportPictureName));
    EXPECT_EQ(Room().Notice(), "The picture could not be saved");
    EXPECT_EQ(Room().Selected(), 0);
    EXPECT_EQ(PieceStore::InDataFolder().LoadAll().size(), 1u);
    ExpectPieceOnScreen("after the failed exports");
}

TEST_F(ShowroomSceneTest, AnEmptyShowroomSaysHowToFillIt) {
    OpenShowroom();
    EXPECT_TRUE(Room().Pieces().empty());
    EXPECT_TRUE(engine->FindObject("EmptyNote")->ActiveSelf());
    EXPECT_EQ(Room().shelves->ItemCount(), 0);
}

}  // namespace
}  // namespace turnery
