// The clipping module on its own, without an engine: which ring stays on the lathe, which are
// cut off, in canonical order, and a cut the library refuses.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "carving/ProfileClipper.h"
#include "support/WorkpieceSupport.h"

namespace turnery {
namespace {

using test::Rect;

// Coordinates are integers, 4096 to one world unit, so this is a blank 1 wide and 1 deep. The ring
// starts at the top left and runs down and round, which leaves the side from the last vertex back
// to the first lying on the axis, Y = 0.
const IntPolygon kBlank{{-2048, 0}, {-2048, -4096}, {2048, -4096}, {2048, 0}};

// An unset kept means that no ring stays on the lathe. The rings in cutOff are compared vertex by
// vertex and in sequence, so each must be written in canonical order.
struct ClipCase {
    const char* what;
    IntPolygon area;
    ProfileClipper::Lathe lathe;
    std::optional<IntPolygon> kept;
    std::vector<IntPolygon> cutOff;
};

TEST(ProfileClipper, KeepsTheRingTheLatheHoldsAndCutsOffTheRest) {
    const ClipCase cases[] = {
        {"notch",
         Rect(-400, -5000, 400, -3000),
         {},
         IntPolygon{{-2048, 0},
                    {-2048, -4096},
                    {-400, -4096},
                    {-400, -3000},
                    {400, -3000},
                    {400, -4096},
                    {2048, -4096},
                    {2048, 0}},
         {}},
        {"parting off the right end",
         Rect(800, -5000, 1200, 100),
         {},
         IntPolygon{{-2048, 0}, {-2048, -4096}, {800, -4096}, {800, 0}},
         {{{1200, 0}, {1200, -4096}, {2048, -4096}, {2048, 0}}}},
        {"parting with the lathe's centre right of the cut",
         Rect(800, -5000, 1200, 100),
         {.centreX = 1600, .axisY = 0},
         IntPolygon{{1200, 0}, {1200, -4096}, {2048, -4096}, {2048, 0}},
         {{{-2048, 0}, {-2048, -4096}, {800, -4096}, {800, 0}}}},
        {"an axis line that the ring's closing side is not on",
         Rect(-400, -5000, 400, -3000),
         {.centreX = 0, .axisY = -100},
         std::nullopt,
         {{{-2048, 0},
           {-2048, -4096},
           {-400, -4096},
           {-400, -3000},
           {400, -3000},
           {400, -4096},
           {2048, -4096},
           {2048, 0}}}},
        {"a hole inside the wood is dropped", Rect(-1000, -3000, 1000, -1000), {}, kBlank, {}},
        {"everything away", Rect(-8192, -8192, 8192, 8192), {}, std::nullopt, {}},
        {"cut free of the axis",
         Rect(-8192, -1024, 8192, 100),
         {},
         std::nullopt,
         {{{-2048, -1024}, {-2048, -4096}, {2048, -4096}, {2048, -1024}}}},
    };
    ProfileClipper clipper;  // one clipper for all: nothing of a cut may leak into the next
    for (const ClipCase& c : cases) {
        const ProfileClipper::Result* cut = clipper.Cut(kBlank, c.area, c.lathe);
        // Cut returns null when it fails, so this has to stop the test before the result is
        // dereferenced below.
        ASSERT_NE(cut, nullptr) << c.what;
        EXPECT_EQ(clipper.Failure(), "") << c.what;
        EXPECT_EQ(cut->kept, c.kept) << c.what;
        EXPECT_EQ(cut->cutOff, c.cutOff) << c.what;
    }
}

TEST(ProfileClipper, ACutTheLibraryRefusesSaysWhyAndTheNextCutRuns) {
    ProfileClipper clipper;
    // This is 2^62, one above the largest coordinate that Clipper's 64-bit range check accepts, so
    // the library throws instead of clipping.
    const ClipperLib::cInt huge = 0x4000000000000000LL;
    EXPECT_EQ(clipper.Cut(kBlank, Rect(-huge, -huge, huge, 100), {}), nullptr);
    EXPECT_NE(clipper.Failure(), "");
    // The same clipper is used again on purpose: a refused cut must not leave paths or an error
    // behind that would spoil the next one.
    const ProfileClipper::Result* cut = clipper.Cut(kBlank, Rect(-400, -5000, 400, -3000), {});
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(clipper.Failure(), "");
    ASSERT_TRUE(cut->kept);
    // The blank's four corners plus the four of the notch.
    EXPECT_EQ(cut->kept->size(), 8u);
}

}  // namespace
}  // namespace turnery
