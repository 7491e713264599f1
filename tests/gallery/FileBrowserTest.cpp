// The file browser's state: where it starts, where it goes, the picked path ImagePath after a
// pick, a cancel and a refused name, and which names it accepts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GalleryFixture.h"
#include "gallery/FileBrowser.h"
#include "platform/core/Log.h"

namespace turnery::testing {
namespace {

using Gallery::FileBrowser;
using Gallery::FileFilter;

// Drives a FileBrowser over a small folder tree with nothing drawn. With no quick link the browser
// starts in home; tests that need the pictures add a link to them first. ImagePath is static and
// shared by all browsers, so SetUp clears it and a later browser overwrites what an earlier one
// left. A listing holds nothing until Step reads it, so tests call Step before they use Entries or
// tap a row, and again after each change of folder.
class FileBrowserTest : public GalleryFolderTest {
  protected:
    void SetUp() override {
        GalleryFolderTest::SetUp();
        FileBrowser::ImagePath.reset();
        // The true puts the all-files filter at index 0, so Resimler is filter 1. The tests below
        // choose filters by these numbers.
        settings.SetFilters(true, {FileFilter{"Resimler", {".jpg", ".png"}}});
        settings.SetExcludedExtensions({".lnk", ".tmp", ".zip", ".rar", ".exe"});
        // The default is chosen by extension: .jpg belongs to Resimler, so index 1 becomes the
        // default.
        settings.SetDefaultFilter(".jpg");
        std::filesystem::create_directories(folder / "pictures");
        std::filesystem::create_directories(folder / "home");
        // Each entry stands for one rule: photo.jpeg has an extension that the filter lacks,
        // archive.zip is excluded under either filter, and album.png below is a folder named like
        // a picture.
        WriteText("pictures/photo.png", "x");
        WriteText("pictures/photo.jpeg", "x");
        WriteText("pictures/notes.txt", "x");
        WriteText("pictures/archive.zip", "x");
        std::filesystem::create_directories(folder / "pictures" / "album.png");
    }

    std::string Pictures() const { return (folder / "pictures").string(); }

    FileBrowser::Settings settings;
};

TEST_F(FileBrowserTest, TheSettingsOfferBothFiltersWithThePicturesOneFirstInHand) {
    ASSERT_EQ(settings.Filters().size(), 2u);
    EXPECT_EQ(settings.Filters()[0].extensions.size(), 0u) << "the all-files filter";
    EXPECT_EQ(settings.Filters()[settings.DefaultFilter()].name, "Resimler");
    EXPECT_FALSE(settings.SetDefaultFilter(".gif"));
    EXPECT_EQ(settings.DefaultFilter(), 1u) << "a failed choice keeps the default";
    EXPECT_TRUE(settings.AddQuickLink({"Android", "storage/emulated/0"}));
    // False means that no link was added, yet the call still has an effect: the existing link
    // takes the new path.
    EXPECT_FALSE(settings.AddQuickLink({"Android", "elsewhere"})) << "one link per name";
    ASSERT_EQ(settings.QuickLinks().size(), 1u);
    EXPECT_EQ(settings.QuickLinks()[0].path, "elsewhere") << "pointed where asked last";
}

TEST_F(FileBrowserTest, ItStartsInTheFirstQuickLinkThatExistsElseAtHome) {
    {
        FileBrowser browser(settings, folder / "home");
        EXPECT_EQ(browser.FolderText(), (folder / "home").string());
    }
    // Link 0 leads nowhere, so the start passes over it to link 1. Opening link 0 by hand is
    // refused too, as is 7, which is past the two links, and both refusals leave the folder as it
    // was.
    settings.AddQuickLink({"Missing", folder / "absent"});
    settings.AddQuickLink({"Android", folder / "pictures" / ".." / "pictures/"});
    FileBrowser browser(settings, folder / "home");
    EXPECT_EQ(browser.FolderText(), Pictures()) << "made tidy: no '..', no trailing '/'";
    // ImagePath holds the starting folder before anything is picked.
    EXPECT_EQ(FileBrowser::ImagePath, Pictures());
    EXPECT_FALSE(browser.OpenQuickLink(0));
    EXPECT_FALSE(browser.OpenQuickLink(7));
    EXPECT_EQ(browser.FolderText(), Pictures());
}

TEST_F(FileBrowserTest, APickSetsImagePathToTheFolderAndTheTrimmedName) {
    LogCapture log;
    FileBrowser browser(settings, folder / "home");
    EXPECT_EQ(FileBrowser::ImagePath, (folder / "home").string());
    ASSERT_TRUE(browser.Up());
    EXPECT_EQ(FileBrowser::ImagePath, folder.string());
    // Tapping the "pictures" row (folders first: home, pictures) opens it.
    browser.Listing().Step();
    ASSERT_EQ(browser.Listing().Entries().size(), 2u);
    ASSERT_TRUE(browser.Tap(1));
    EXPECT_EQ(FileBrowser::ImagePath, Pictures());
    EXPECT_TRUE(log.Contains(LogLevel::Info, Pictures())) << "each folder is logged";
    // The new folder has a listing of its own, which must be read before its rows can be tapped.
    // The folder album.png is row 0 and photo.png row 1.
    browser.Listing().Step();
    ASSERT_EQ(browser.Listing().Entries().size(), 2u) << "album.png/ and photo.png";
    ASSERT_TRUE(browser.Tap(1));
    // Tapping a file only fills the name field; the pick is made by Submit.
    EXPECT_EQ(browser.nameField, "photo.png");
    browser.nameField = "  photo.png\t";
    ASSERT_TRUE(browser.Submit()) << browser.Refusal();
    EXPECT_EQ(FileBrowser::ImagePath, Pictures() + "/photo.png");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "photo.png"));
    EXPECT_EQ(browser.GetOutcome(), FileBrowser::Outcome::Picked);
    EXPECT_EQ(browser.Picked(), folder / "pictures" / "photo.png");
}

TEST_F(FileBrowserTest, ACancelLeavesTheLastFolderOrTheRefusedName) {
    settings.AddQuickLink({"Android", folder / "pictures"});
    {
        FileBrowser browser(settings, folder / "home");
        browser.Cancel();
        EXPECT_EQ(browser.GetOutcome(), FileBrowser::Outcome::Cancelled);
        EXPECT_EQ(FileBrowser::ImagePath, Pictures());
        EXPECT_FALSE(browser.Submit()) << "a closed dialog takes no more names";
        EXPECT_EQ(FileBrowser::ImagePath, Pictures());
    }
    FileBrowser browser(settings, folder / "home");
    // A refused name is still trimmed and put into ImagePath, and the cancel below leaves it
    // there. ImagePath alone therefore does not tell a pick from a cancel; the outcome does.
    browser.nameField = " photo.jpeg ";
    EXPECT_FALSE(browser.Submit()) << "not a picture of the filter";
    EXPECT_EQ(browser.GetOutcome(), FileBrowser::Outcome::Open) << "the dialog stays open";
    EXPECT_FALSE(browser.Refusal().empty());
    browser.Cancel();
    EXPECT_EQ(FileBrowser::ImagePath, Pictures() + "/photo.jpeg");
}

TEST_F(FileBrowserTest, OnlyAPlainNameOfAFileOfTheFilterIsAccepted) {
    // The file outside really exists and is a picture, so its refusal comes from the path in the
    // name and not from a missing file.
    std::filesystem::create_directories(folder / "outside");
    WriteText("outside/secret.png", "x");
    struct Case {
        std::string name;
        std::size_t filter;  // 0: all files, 1: Resimler
        bool accepted;
    };
    // The last name needs its explicit length of 11: nine characters of photo.png, a zero byte and
    // an x. Without the length the string would end at the zero byte and become plain photo.png,
    // which is accepted.
    const std::vector<Case> cases{
        {"photo.png", 1, true},    {"photo.png", 0, true},
        {"photo.jpeg", 1, false},  {"photo.jpeg", 0, true},
        {"notes.txt", 0, true},    {"notes.txt", 1, false},
        {"archive.zip", 0, false}, {"absent.png", 1, false},
        {"album.png", 1, false},   {"", 1, false},
        {"   ", 0, false},         {".", 0, false},
        {"..", 0, false},          {"../outside/secret.png", 1, false},
        {"/etc/passwd", 0, false}, {std::string("photo.png\0x", 11), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.name + "' with filter " + std::to_string(c.filter));
        // Only the first pass adds the link; later passes point the same name at the same folder
        // again, so the list does not grow.
        settings.AddQuickLink({"Android", folder / "pictures"});
        FileBrowser browser(settings, folder / "home");
        browser.ChooseFilter(c.filter);
        browser.nameField = c.name;
        EXPECT_EQ(browser.Submit(), c.accepted) << browser.Refusal();
        // A refusal text is present exactly when the name was refused.
        EXPECT_EQ(browser.Refusal().empty(), c.accepted);
    }
}

TEST_F(FileBrowserTest, AnUnreadableFolderRowDoesNotOpen) {
    std::filesystem::create_directories(folder / "pictures" / "camera");
    settings.AddQuickLink({"Android", folder / "pictures"});
    FileBrowser browser(settings, folder / "home");
    browser.Listing().Step();
    // Folders come before files and each group is in natural order, so the rows are album.png,
    // camera and photo.png, and camera is row 1.
    ASSERT_EQ(browser.Listing().Entries()[1].name, "camera");
    // The row as the listing would mark a folder that cannot be opened.
    const_cast<Gallery::FolderListing::Entry&>(browser.Listing().Entries()[1]).readable = false;
    EXPECT_FALSE(browser.Tap(1));
    EXPECT_EQ(browser.FolderText(), Pictures());
    // A row number past the end is refused.
    EXPECT_FALSE(browser.Tap(99));
}

}  // namespace
}  // namespace turnery::testing
