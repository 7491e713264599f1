// The browser's folder listing: what is listed, in what order, read in steps, and what an
// unreadable folder gives.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GalleryFixture.h"
#include "gallery/FolderListing.h"
#include "gallery/NaturalOrder.h"

namespace turnery::testing {
namespace {

using Gallery::FileFilter;
using Gallery::FolderListing;
using Gallery::NaturalOrder;

const FileFilter kPictures{"Resimler", {".jpg", ".png"}};
const std::vector<std::string> kExcluded{".lnk", ".tmp", ".zip", ".rar", ".exe"};
constexpr auto kEveryoneReads =
    std::filesystem::perms::others_read | std::filesystem::perms::others_exec;

std::vector<std::string> Names(const FolderListing& listing) {
    std::vector<std::string> names;
    for (const auto& e : listing.Entries()) names.push_back(e.name + (e.folder ? "/" : ""));
    return names;
}

TEST(NaturalOrderTest, NamesSortAsAPersonReadsThem) {
    // Each name comes before the next.
    const std::vector<std::string> order{
        "",          "1",          "2",      "010",       "10",         "a",       "A1",
        "a2",        "a10",        "a10b",   "img 9.png", "IMG 10.png", "img0099", "img100",
        "photo.jpg", "Photo1.jpg", "photo2", "photo12",   "z",          "~"};
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        EXPECT_TRUE(NaturalOrder::Less(order[i], order[i + 1]))
            << order[i] << " < " << order[i + 1];
        EXPECT_FALSE(NaturalOrder::Less(order[i + 1], order[i]))
            << order[i + 1] << " !< " << order[i];
    }
    // Names equal but for case or leading zeros still get one fixed order.
    EXPECT_NE(NaturalOrder::Less("a1", "A1"), NaturalOrder::Less("A1", "a1"));
    EXPECT_NE(NaturalOrder::Less("a01", "a1"), NaturalOrder::Less("a1", "a01"));
    EXPECT_FALSE(NaturalOrder::Less("same", "same"));
    // A digit run far longer than any integer compares by length, not by overflowing.
    EXPECT_TRUE(NaturalOrder::Less(std::string(30, '9'), "1" + std::string(30, '0')));
}

class FolderListingTest : public GalleryFolderTest {};

TEST_F(FolderListingTest, FoldersComeFirstAndOnlyFilesOfTheFilterAreListed) {
    for (const char* name :
         {"b.png", "a10.jpg", "a9.JPG", "notes.txt", "photo.jpeg", "x.zip", "setup.exe", "link.lnk",
          "y.tmp", "z.rar", "pic.png.zip", ".hidden.png", "noextension"}) {
        WriteText(name, "x");
    }
    std::filesystem::create_directories(folder / "Holiday 2");
    std::filesystem::create_directories(folder / "holiday 10");
    std::filesystem::create_directories(folder / "camera");
    std::filesystem::create_symlink(folder / "camera", folder / "to-camera");
    std::filesystem::create_symlink(folder / "absent", folder / "broken.png");

    struct Case {
        FileFilter filter;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases{
        {kPictures,
         {"camera/", "Holiday 2/", "holiday 10/", "to-camera/", "a9.JPG", "a10.jpg", "b.png"}},
        {FileFilter::AllFiles(),
         {"camera/", "Holiday 2/", "holiday 10/", "to-camera/", "a9.JPG", "a10.jpg", "b.png",
          "noextension", "notes.txt", "photo.jpeg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter.Label());
        FolderListing listing(folder, c.filter, kExcluded);
        EXPECT_TRUE(listing.Step());
        EXPECT_TRUE(listing.Readable());
        EXPECT_EQ(Names(listing), c.names);
    }
}

TEST_F(FolderListingTest, TenThousandFilesAreReadInSteps) {
    for (int i = 0; i < 10000; ++i) WriteText("img" + std::to_string(i) + ".png", "");
    FolderListing listing(folder, kPictures, kExcluded);
    EXPECT_TRUE(listing.Entries().empty()) << "nothing read before the first step";
    int steps = 0;
    std::size_t revision = listing.Revision();
    while (!listing.Step()) {
        ++steps;
        EXPECT_EQ(listing.Entries().size(), steps * FolderListing::kStepEntries);
        EXPECT_GT(listing.Revision(), revision);
        revision = listing.Revision();
        ASSERT_TRUE(std::is_sorted(listing.Entries().begin(), listing.Entries().end(),
                                   FolderListing::Before))
            << "the rows read so far are in order at every step";
    }
    EXPECT_EQ(steps, 10000 / static_cast<int>(FolderListing::kStepEntries));
    ASSERT_EQ(listing.Entries().size(), 10000u);
    EXPECT_EQ(listing.Entries()[0].name, "img0.png");
    EXPECT_EQ(listing.Entries()[9].name, "img9.png");
    EXPECT_EQ(listing.Entries()[10].name, "img10.png");
    EXPECT_EQ(listing.Entries().back().name, "img9999.png");
}

TEST_F(FolderListingTest, AFolderThatCannotBeReadIsShownAsUnreadable) {
    WriteText("file.png", "x");
    for (const std::filesystem::path& path : {folder / "absent", folder / "file.png"}) {
        SCOPED_TRACE(path.string());
        FolderListing listing(path, kPictures, kExcluded);
        EXPECT_TRUE(listing.Step());
        EXPECT_FALSE(listing.Readable());
        EXPECT_TRUE(listing.Entries().empty());
        EXPECT_NE(listing.Problem().find("cannot be read"), std::string::npos) << listing.Problem();
    }
}

/// What a listing of `folder` and of its "locked" sub-folder found: bit 0 set when "locked/"
/// and "open/" were not both listed, bit 1 when "locked" read as readable, bit 2 when "open"
/// read as unreadable, bit 3 when the listing inside "locked" claimed to be readable.
int ListingFaults(const std::filesystem::path& folder) {
    FolderListing listing(folder, kPictures, kExcluded);
    listing.Step();
    if (Names(listing) != std::vector<std::string>{"locked/", "open/"}) return 1;
    int faults = 0;
    if (listing.Entries()[0].readable) faults |= 2;
    if (!listing.Entries()[1].readable) faults |= 4;
    FolderListing inside(folder / "locked", kPictures, kExcluded);
    inside.Step();
    if (inside.Readable()) faults |= 8;
    return faults;
}

/// Runs ListingFaults as an ordinary user: root reads every folder, so as root the listing
/// runs in a child process that has given up root for the "nobody" ids. Returns the faults,
/// or -1 when the child could not drop root or died.
int ListingFaultsWithoutRoot(const std::filesystem::path& folder) {
    if (::geteuid() != 0) return ListingFaults(folder);
    constexpr ::uid_t kNobody = 65534;
    const ::pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(100);
        ::_exit(ListingFaults(folder));
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status) == 100 ? -1 : WEXITSTATUS(status);
}

TEST_F(FolderListingTest, ASubFolderWithoutAccessIsListedAsUnreadable) {
    std::filesystem::create_directories(folder / "locked");
    std::filesystem::create_directories(folder / "open");
    // The user the listing runs as must be able to read the folder itself (it lies in the
    // temporary folder, which everyone can reach).
    std::filesystem::permissions(folder, kEveryoneReads, std::filesystem::perm_options::add);
    std::filesystem::permissions(folder / "open", kEveryoneReads,
                                 std::filesystem::perm_options::add);
    std::filesystem::permissions(folder / "locked", std::filesystem::perms::none);
    EXPECT_EQ(ListingFaultsWithoutRoot(folder), 0);
    std::filesystem::permissions(folder / "locked", std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace turnery::testing
