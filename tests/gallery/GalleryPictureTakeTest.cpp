// The picture import on the real play scene: the gallery button of decal painting opens the
// file browser in the gallery folder, a picked picture becomes the brush, and a cancel, a
// refused name or a bad file leave the brush as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GalleryFixture.h"
#include "gallery/FileBrowser.h"
#include "gallery/FileBrowserDialog.h"
#include "gallery/FileBrowserView.h"
#include "gallery/GalleryPictureTake.h"
#include "game/PlaySceneFixture.h"
#include "painting/Painter.h"
#include "painting/PaintingController.h"
#include "platform/core/Log.h"
#include "platform/core/ReplayFile.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Button.h"
#include "play/DecalPaintingState.h"
#include "play/TurningState.h"

namespace turnery::testing {
namespace {

using Gallery::FileBrowser;
using Gallery::FileBrowserDialog;
using Gallery::GalleryPictureTake;

// Drives the picture import from the gallery button to the painter's brush by stepping a real play
// scene frame by frame. A test reaches decal painting, opens the dialog, taps a row or types a
// name, submits or cancels, then steps at least one more frame before it looks at the brush,
// because the picture is loaded after the dialog has closed. The gallery folder and the last
// picked path are static, so they outlive a scene and are set anew around each test. Most failure
// checks compare the brush's texture with the one held before the dialog opened.
class GalleryPictureTakeTest : public PlaySceneFixture {
  protected:
    // The folder, the cleared path and the two pictures are in place before the base class sets up
    // the scene, so the scene starts with them. photo.png is larger than the brush's limit of 512
    // on purpose, and photo.jpeg holds real JPEG data under an extension the filter does not list.
    void SetUp() override {
        GalleryPictureTake::galleryFolder = files.folder;
        FileBrowser::ImagePath.reset();
        files.Write("photo.png", PlainPicture(1000, 600, false, {30, 90, 200, 255}));
        files.Write("photo.jpeg", PlainPicture(32, 32, true));
        PlaySceneFixture::SetUp();
    }
    // The scene goes first, while the static folder still names this test's files; only then is
    // the folder put back.
    void TearDown() override {
        PlaySceneFixture::TearDown();
        GalleryPictureTake::galleryFolder = "storage/emulated/0";
    }

    // Walks the game's states in order, waiting for each one's event before asking for the next.
    // An ASSERT that fails here leaves only this helper, not the calling test. The last Frame
    // comes before the check that a decal is in the brush.
    void ToDecalPainting() {
        ASSERT_TRUE(FramesUntil(GUIEventID::EnterTurning, 10));
        Play().CreateOrChangeToNextState();
        ASSERT_TRUE(FramesUntil(GUIEventID::EnterColorPainting, 300));
        Play().CreateOrChangeToNextState();
        ASSERT_TRUE(FramesUntil(GUIEventID::EnterDecalPainting, 10));
        Frame();
        ASSERT_NE(Brush().brushTexture, nullptr) << "the first decal is in hand";
    }

    Painter& Brush() const { return *engine->FindObjectOfType<Painter>(); }
    GameObject& GalleryButton() const {
        GameObject* button = engine->FindObject("DecalButtons/Gallery");
        EXPECT_NE(button, nullptr) << "the gallery button shows during decal painting";
        return *button;
    }
    // Looked up through the button on each call, so it works only while the button can be found,
    // that is during decal painting.
    FileBrowserDialog& Dialog() const {
        return *GalleryButton().GetComponent<GalleryPictureTake>()->dialog;
    }

    /// Presses the gallery button and lets the dialog list its folder.
    FileBrowserDialog& OpenDialog() {
        GalleryButton().GetComponent<ui::Button>()->Press();
        FileBrowserDialog& dialog = Dialog();
        EXPECT_TRUE(dialog.IsOpen());
        Frame();
        return dialog;
    }
    /// Taps the row named `name`; false when the folder shows no such row.
    static bool TapRow(FileBrowserDialog& dialog, const std::string& name) {
        // The index in this list is what Tap expects, so the listing must already be filled;
        // OpenDialog steps a frame for that. The result is Tap's own, so false can also mean that
        // the row was found but not accepted.
        const auto& entries = dialog.Browser()->Listing().Entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].name == name) return dialog.Browser()->Tap(i);
        }
        return false;
    }

    // Being a member, the folder exists before SetUp runs and is removed only after TearDown has
    // finished.
    TestFolder files;
};

TEST_F(GalleryPictureTakeTest, APickedPictureBecomesTheBrushAtMost512PixelsASide) {
    ToDecalPainting();
    LogCapture log;
    FileBrowserDialog& dialog = OpenDialog();
    EXPECT_TRUE(engine->FindObject("FileBrowser") != nullptr) << "the dialog is shown";
    EXPECT_EQ(dialog.Browser()->FolderText(), files.folder.string()) << "the quick link's folder";
    EXPECT_EQ(dialog.Title(), "Select Your Picture");
    EXPECT_EQ(dialog.SubmitText(), "Load");
    ASSERT_TRUE(TapRow(dialog, "photo.png"));
    EXPECT_FALSE(TapRow(dialog, "photo.jpeg")) << "not listed under the pictures filter";
    dialog.Submit();
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(engine->FindObject("FileBrowser"), nullptr) << "the dialog is hidden";
    // Submit only closes the dialog and keeps the pick; the brush changes in this frame.
    Frame();
    const std::string picked = (files.folder / "photo.png").string();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Seçilen resmin konumu: " + picked));
    ASSERT_NE(Brush().brushTexture, nullptr);
    EXPECT_EQ(Brush().brushTexture->Name(), picked);
    EXPECT_EQ(Brush().brushTexture->Width(), 512);
    // The longer side goes from 1000 to 512, so the height is 600 × 512 / 1000 = 307.2, kept as
    // 307.
    EXPECT_EQ(Brush().brushTexture->Height(), 307);
    EXPECT_NE(dynamic_cast<DecalPaintingState*>(Play().GetState()), nullptr);
}

TEST_F(GalleryPictureTakeTest, ACancelLeavesTheBrushEvenAfterARefusedPicture) {
    ToDecalPainting();
    const auto before = Brush().brushTexture;
    FileBrowserDialog& dialog = OpenDialog();
    dialog.Cancel();
    Frames(2);
    EXPECT_EQ(Brush().brushTexture, before);
    // A cancel sets ImagePath too, here to the folder itself, so a path being present does not
    // mean that a picture was picked.
    EXPECT_EQ(FileBrowser::ImagePath, files.folder.string());

    // A picture the filter refuses, then a cancel: ImagePath names it, and still nothing loads.
    OpenDialog();
    // The name is typed because the filter hides this file and TapRow could not reach it.
    dialog.Browser()->nameField = "photo.jpeg";
    dialog.Submit();
    EXPECT_TRUE(dialog.IsOpen()) << "refused";
    dialog.Cancel();
    Frames(2);
    EXPECT_EQ(FileBrowser::ImagePath, (files.folder / "photo.jpeg").string());
    EXPECT_EQ(Brush().brushTexture, before);
}

TEST_F(GalleryPictureTakeTest, ABadFileLeavesTheBrushAndLogsBothMessagesWithItsName) {
    std::vector<std::uint8_t> png = PlainPicture(64, 64);
    // Copied before png is cut in half below, so this case keeps its full length and differs in
    // its header alone.
    std::vector<std::uint8_t> header = png;
    header[18] = header[22] = 0x86;  // the IHDR claims 100,000 × 100,000 (0x000186A0)
    header[19] = header[23] = 0xA0;
    header[16] = header[17] = header[20] = header[21] = 0;
    std::vector<std::uint8_t> jpeg = PlainPicture(64, 64, true);
    png.resize(png.size() / 2);
    jpeg.resize(jpeg.size() / 2);
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> bad{
        {"empty.png", {}},       {"truncated.png", png},
        {"truncated.jpg", jpeg}, {"text.png", {'n', 'o', 't', 'e', 's', '\n'}},
        {"huge.png", header},
    };
    // Written before the dialog opens, so that its listing has a row for each of them.
    for (const auto& [name, bytes] : bad) files.Write(name, bytes);
    ToDecalPainting();
    const auto before = Brush().brushTexture;
    for (const auto& [name, bytes] : bad) {
        SCOPED_TRACE(name);
        // A new capture for each file, so that a message about an earlier file cannot satisfy the
        // checks for this one.
        LogCapture log;
        FileBrowserDialog& dialog = OpenDialog();
        ASSERT_TRUE(TapRow(dialog, name));
        dialog.Submit();
        ASSERT_FALSE(dialog.IsOpen());
        Frame();
        const std::string path = (files.folder / name).string();
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Seçilen resmin konumu: " + path));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Picture file '" + path + "'"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 path + " konumundaki resimden bir texture oluşturulamadı."));
        // All the files go through the same scene, so this also shows that one failed load does
        // not stop the next import.
        EXPECT_EQ(Brush().brushTexture, before);
    }
    // A file that goes between the pick and the load is missing: an error, and no change.
    LogCapture log;
    FileBrowserDialog& dialog = OpenDialog();
    ASSERT_TRUE(TapRow(dialog, "photo.png"));
    dialog.Submit();
    // Removed between Submit and the next frame, the gap in which the pick is made but the file is
    // not yet read.
    std::filesystem::remove(files.folder / "photo.png");
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "does not exist"));
    EXPECT_EQ(Brush().brushTexture, before);
}

TEST_F(GalleryPictureTakeTest, APickWhileCarvingChangesNothing) {
    ASSERT_TRUE(FramesUntil(GUIEventID::EnterTurning, 10));
    Frame();
    const auto before = Brush().brushTexture;
    // The gallery button belongs to decal painting, so this test makes an importer of its own to
    // open the dialog while turning.
    GameObject& holder = engine->CreateObject("Importer");
    GalleryPictureTake& take = holder.AddComponent<GalleryPictureTake>();
    take.dialog = &Gallery::FileBrowserView::Build(*engine);
    take.ShowDialog();
    Frame();
    ASSERT_TRUE(TapRow(*take.dialog, "photo.png"));
    take.dialog->Submit();
    Frames(2);
    // Proves that the pick itself went through, so the unchanged brush comes from the state the
    // game is in and not from a failed pick.
    EXPECT_EQ(FileBrowser::ImagePath, (files.folder / "photo.png").string());
    EXPECT_NE(dynamic_cast<TurningState*>(Play().GetState()), nullptr);
    EXPECT_EQ(Brush().brushTexture, before);
}

TEST_F(GalleryPictureTakeTest, TheGalleryReplayStampsThePictureOnThePiece) {
    // Replaces the folder chosen in SetUp before any frame of the replay runs; TearDown resets it
    // as usual.
    GalleryPictureTake::galleryFolder = std::filesystem::path(TURNERY_ASSET_DIR) / "Gallery";
    const ReplayFile replay =
        ReplayFile::Load(std::filesystem::path(TURNERY_ASSET_DIR) / "Replays" / "gallery.replay");
    // Texels of the paint in the face's yellow.
    auto yellow = [&] {
        const Image paint =
            Workpiece().GetComponent<PaintingController>()->mainTexture->ReadPixels();
        int n = 0;
        // Steps one RGBA texel at a time, and the whole condition adds 0 or 1. A texel of (250,
        // 200, 40, 255) counts; white does not, as its green of 255 is over the limit.
        for (std::size_t i = 0; i + 3 < paint.rgba.size(); i += 4) {
            n += paint.rgba[i] > 220 && paint.rgba[i + 1] > 170 && paint.rgba[i + 1] < 235 &&
                 paint.rgba[i + 2] < 90 && paint.rgba[i + 3] > 200;
        }
        return n;
    };
    // −1 means not counted yet. If the picture never reaches the brush it stays −1, and the check
    // for 0 below fails.
    int yellowBeforeStamping = -1;
    for (std::size_t i = 0; i < replay.FrameCount(); ++i) {
        Frame(replay.TouchesFor(i, kWidth, kHeight));
        // Counts once, after the first frame that ends with the smiley in the brush, which gives
        // the baseline before stamping.
        if (yellowBeforeStamping < 0 && Brush().brushTexture != nullptr &&
            Brush().brushTexture->Name().ends_with("smiley.png")) {
            yellowBeforeStamping = yellow();
        }
    }
    ASSERT_NE(Brush().brushTexture, nullptr);
    EXPECT_TRUE(Brush().brushTexture->Name().ends_with("Gallery/smiley.png"))
        << Brush().brushTexture->Name();
    EXPECT_EQ(Brush().brushTexture->Width(), 512) << "600 × 600 scaled down";
    EXPECT_EQ(yellowBeforeStamping, 0) << "the picture was loaded before any stamp";
    EXPECT_GT(yellow(), 2000) << "four stamps of the face on the paint";
    EXPECT_NE(dynamic_cast<DecalPaintingState*>(Play().GetState()), nullptr);
}

TEST_F(GalleryPictureTakeTest, AnImportWithoutADialogIsAConfigurationError) {
    // The dialog pointer is left unset, and the error reaches the caller directly from ShowDialog,
    // with no frame stepped.
    GalleryPictureTake& take = engine->CreateObject("Importer").AddComponent<GalleryPictureTake>();
    EXPECT_THROW(take.ShowDialog(), std::logic_error);
}

}  // namespace
}  // namespace turnery::testing
