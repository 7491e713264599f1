// The file browser dialog as drawn: its controls drive the browser, it is shown only while
// open, and while it is, every touch on the screen is the dialog's.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GalleryFixture.h"
#include "gallery/FileBrowserView.h"
#include "platform/core/Engine.h"
#include "platform/core/EventSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace turnery::testing {
namespace {

using Gallery::FileBrowser;
using Gallery::FileBrowserDialog;
using Gallery::FileBrowserView;
using Gallery::FileFilter;

// Runs the dialog inside an Engine and checks both its scene objects, found by their path under
// FileBrowser, and the FileBrowser behind it. Pressing a button acts on the browser at once, while
// texts, rows and visibility are checked after a further frame. The frames also read the folder
// listing, so no test here calls Step on it. FindObject gives null for objects that are hidden,
// which is how the tests tell a shown control from a hidden one.
class FileBrowserViewTest : public GalleryFolderTest {
  protected:
    void SetUp() override {
        engine->GetInput().SetScreenSize(540, 960);
        events = &engine->CreateObject("EventSystem").AddComponent<EventSystem>();
        dialog = &FileBrowserView::Build(*engine);
        settings.SetFilters(true, {FileFilter{"Resimler", {".jpg", ".png"}}});
        settings.SetDefaultFilter(".jpg");
        // The link may be added before its folder exists, because existence matters only when a
        // browser looks for its starting folder.
        settings.AddQuickLink({"Android", folder / "pictures"});
        WriteText("pictures/photo.png", "x");
        WriteText("pictures/notes.txt", "x");
        std::filesystem::create_directories(folder / "home");
        // Home is the fallback start. The quick link's folder exists by the time a dialog is
        // shown, so the tests start in pictures.
        dialog->home = folder / "home";
        engine->Step(1.0f / 60.0f);
    }

    ui::Button& ButtonNamed(const std::string& name) const {
        GameObject* object = engine->FindObject("FileBrowser/Panel/" + name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<ui::Button>();
    }
    void Frame() { engine->Step(1.0f / 60.0f); }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    // Both pointers lead to components that live in the engine, so they are valid only as long as
    // it is.
    EventSystem* events = nullptr;
    FileBrowserDialog* dialog = nullptr;
    FileBrowser::Settings settings;
};

TEST_F(FileBrowserViewTest, ItIsShownOnlyWhileOpenAndTakesEveryTouchThen) {
    EXPECT_EQ(engine->FindObject("FileBrowser"), nullptr) << "hidden until shown";
    EXPECT_FALSE(events->IsOverInterface({270.0f, 480.0f}));
    ASSERT_TRUE(dialog->ShowLoadDialog(settings, "Select Your Picture", "Load"));
    // The refused call must change nothing: the title and button label checked below are still
    // those of the first call.
    EXPECT_FALSE(dialog->ShowLoadDialog(settings, "Another", "Go")) << "one at a time";
    Frame();
    // Two opposite corners and the middle of the 540 by 960 screen, so touches beside the panel
    // count as the dialog's too.
    for (const Vector2 pixel :
         {Vector2(1.0f, 1.0f), Vector2(270.0f, 480.0f), Vector2(539.0f, 959.0f)}) {
        EXPECT_TRUE(events->IsOverInterface(pixel)) << pixel.x << ", " << pixel.y;
    }
    const auto* title = engine->FindObject("FileBrowser/Panel/Title")->GetComponent<ui::Text>();
    EXPECT_EQ(title->text, "Select Your Picture");
    const auto* submit =
        engine->FindObject("FileBrowser/Panel/Submit/Label")->GetComponent<ui::Text>();
    EXPECT_EQ(submit->text, "Load");
    ButtonNamed("Cancel").Press();
    // The dialog counts as closed as soon as the button is pressed, and its browser can still be
    // asked for the outcome. The object is looked for only after another frame.
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(dialog->Browser()->GetOutcome(), FileBrowser::Outcome::Cancelled);
    Frame();
    EXPECT_EQ(engine->FindObject("FileBrowser"), nullptr);
    EXPECT_FALSE(events->IsOverInterface({270.0f, 480.0f})) << "touches reach the game again";
}

TEST_F(FileBrowserViewTest, TheBarsGoUpOpenTheQuickLinkAndChooseTheFilter) {
    dialog->ShowLoadDialog(settings, "Select Your Picture", "Load");
    Frame();
    FileBrowser& browser = *dialog->Browser();
    ASSERT_EQ(browser.FolderText(), (folder / "pictures").string());
    const auto* path = engine->FindObject("FileBrowser/Panel/Path")->GetComponent<ui::Text>();
    EXPECT_NE(path->text.find("pictures"), std::string::npos) << path->text;

    ButtonNamed("Up").Press();
    EXPECT_EQ(browser.FolderText(), folder.string());
    // Choice 0 is the quick link; choices kChoiceCount and on are the filters.
    ButtonNamed("Choice0").Press();
    EXPECT_EQ(browser.FolderText(), (folder / "pictures").string());
    // The folder has already changed; this frame reads its listing so that the entries can be
    // counted.
    Frame();
    EXPECT_EQ(browser.Filter(), 1u) << "Resimler, the default";
    EXPECT_EQ(browser.Listing().Entries().size(), 1u);
    // The first filter button stands for filter 0, all files, which adds notes.txt to photo.png
    // and makes two entries. The button after it stands for filter 1, Resimler, whose label is
    // checked below.
    ButtonNamed("Choice" + std::to_string(FileBrowserView::kChoiceCount)).Press();
    Frame();
    EXPECT_EQ(browser.Filter(), 0u);
    EXPECT_EQ(browser.Listing().Entries().size(), 2u) << "all files";
    // A choice button with nothing to offer is hidden: the only quick link uses Choice0.
    EXPECT_FALSE(engine->FindObject("FileBrowser/Panel/Choice1")) << "no second quick link";
    const auto* label =
        engine
            ->FindObject("FileBrowser/Panel/Choice" +
                         std::to_string(FileBrowserView::kChoiceCount + 1) + "/Label")
            ->GetComponent<ui::Text>();
    EXPECT_EQ(label->text, "Resimler (.jpg, .png)");

    browser.nameField = "photo.png";
    ButtonNamed("Submit").Press();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(browser.GetOutcome(), FileBrowser::Outcome::Picked);
}

}  // namespace
}  // namespace turnery::testing

namespace turnery::testing {
namespace {

/// The button of the shown row that reads `name`; none when no shown row does.
ui::Button* RowButton(Engine& engine, const std::string& name) {
    auto* list = engine.FindObject("FileBrowser/Panel/Rows")->GetComponent<ui::ListView>();
    // The range is half open: last is one past the final visible item.
    const auto [first, last] = list->VisibleRange();
    for (int item = first; item < last; ++item) {
        ui::RectTransform* row = list->RowFor(item);
        // An item in the visible range may have no row object yet.
        if (row == nullptr) continue;
        const auto* text = row->transform().Child(1).gameObject().GetComponent<ui::Text>();
        // Matches the start of the row's text, so the text may go on after the name. The first
        // match wins: a search for img1 would stop at img10.jpg if that row came first.
        if (text->text.starts_with(name)) return row->gameObject().GetComponent<ui::Button>();
    }
    return nullptr;
}

TEST_F(FileBrowserViewTest, RowsOpenFoldersAndFillTheNameAndTheKeyboardCanEditIt) {
    std::filesystem::create_directories(folder / "pictures" / "camera");
    WriteText("pictures/camera/holiday.png", "x");
    dialog->ShowLoadDialog(settings, "Select Your Picture", "Load");
    // Rows can be found only once the listing is read and the list has built them, so two frames
    // are run here and again after the folder changes.
    Frame();
    Frame();
    FileBrowser& browser = *dialog->Browser();
    ui::Button* camera = RowButton(*engine, "camera");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(RowButton(*engine, "photo.png"), nullptr);
    EXPECT_EQ(RowButton(*engine, "notes.txt"), nullptr) << "not a picture";
    RowButton(*engine, "photo.png")->Press();
    EXPECT_EQ(browser.nameField, "photo.png");
    // Pressing the row changes the browser's name at once, but the input field takes it over
    // during a frame.
    Frame();
    auto* field = engine->FindObject("FileBrowser/Panel/Name")->GetComponent<ui::InputField>();
    EXPECT_EQ(field->GetText(), "photo.png") << "the field shows the tapped name";

    // This button was found before the last frame, so the test relies on row objects staying in
    // place while the listing is unchanged.
    camera->Press();
    EXPECT_EQ(browser.FolderText(), (folder / "pictures" / "camera").string());
    Frame();
    Frame();
    ASSERT_NE(RowButton(*engine, "holiday.png"), nullptr) << "the new folder's rows";
    EXPECT_EQ(RowButton(*engine, "photo.png"), nullptr);

    // Typed on the keyboard, blanks and all, and submitted with Enter.
    field->Focus();
    // Emptied first, so that the name can be compared with the typed text alone.
    field->SetText("");
    engine->GetInput().SetKeyboard({{"  holiday.png ", std::nullopt}});
    Frame();
    // The blanks stay in the name field while typing and are trimmed only on submitting, so
    // ImagePath below ends in plain holiday.png.
    EXPECT_EQ(browser.nameField, "  holiday.png ");
    engine->GetInput().SetKeyboard({{"", EditKey::Enter}});
    Frame();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(FileBrowser::ImagePath, (folder / "pictures" / "camera" / "holiday.png").string());
}

TEST_F(FileBrowserViewTest, TenThousandFilesListWithAScreenfulOfRowObjects) {
    for (int i = 0; i < 10000; ++i) WriteText("pictures/img" + std::to_string(i) + ".jpg", "");
    dialog->ShowLoadDialog(settings, "Select Your Picture", "Load");
    auto* list = engine->FindObject("FileBrowser/Panel/Rows")->GetComponent<ui::ListView>();
    int frames = 0;
    // The cap of 100 frames ends the loop if the listing never completes; the check on frames
    // below then fails.
    while (!dialog->Browser()->Listing().Complete() && frames < 100) {
        Frame();
        ++frames;
        EXPECT_LE(list->BuiltRowCount(), 20u) << "rows exist for the view only";
    }
    Frame();
    // At most 25 frames for 10001 listed pictures means that a frame has to read about 400 entries
    // or more on average.
    EXPECT_LE(frames, 25) << "a batch of entries a frame";
    // The 10000 images and photo.png; the filter leaves out notes.txt.
    EXPECT_EQ(list->ItemCount(), 10001) << "every picture and photo.png";
    list->ScrollTo(10000);  // as far as the content goes: the last rows at the bottom
    Frame();
    // Names in img sort before photo.png, so img9999.jpg is item 9999 and photo.png is item 10000,
    // the last.
    EXPECT_NE(RowButton(*engine, "img9999.jpg"), nullptr) << "the last rows, in natural order";
    EXPECT_NE(RowButton(*engine, "photo.png"), nullptr);
    // Scrolling to the far end must not pile up rows: the same limit holds as at the top.
    EXPECT_LE(list->BuiltRowCount(), 20u);
}

}  // namespace
}  // namespace turnery::testing
