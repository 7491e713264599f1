// The paging arithmetic: where a let-go view glides, how the glide settles, page numbers.

#include <gtest/gtest.h>

#include "levelmenu/PagerPhysics.h"

namespace turnery {
namespace {

TEST(PagerPhysics, RecoilTargetPrefersLeavingTheSettledPage) {
    struct Case {
        const char* name;
        float position;
        int pageCount;
        int settled;
        float sensitivity;
        int target;
    };
    for (const Case& c : {
             // d0 = 0.3, d1 = |0.25 - 0.3| / 5 = 0.01: on to page 2.
             Case{"five pages, let go at 0.3 from page 1", 0.3f, 5, 0, 5.0f, 1},
             // A sixth of the way to the neighbour is where the bias tips: 1/6 < (1 - 1/6) / 5
             // is false, just beyond it true.
             Case{"two pages, just under a sixth", 0.16f, 2, 0, 5.0f, 0},
             Case{"two pages, just over a sixth", 0.17f, 2, 0, 5.0f, 1},
             Case{"two pages, back from page 2 just over a sixth", 0.83f, 2, 1, 5.0f, 0},
             Case{"sensitivity 1 is plain nearest", 0.3f, 5, 0, 1.0f, 1},
             Case{"sensitivity 1 stays when nearer", 0.1f, 5, 0, 1.0f, 0},
             // Equal distances: the first index wins.
             Case{"a tie between two other pages", 0.25f, 3, 2, 1.0f, 0},
             Case{"a tie with the settled page", 0.75f, 3, 2, 1.0f, 1},
             Case{"resting on the last page", 1.0f, 4, 3, 5.0f, 3},
             Case{"a single page", 0.4f, 1, 0, 5.0f, 0},
         }) {
        EXPECT_EQ(PagerPhysics::RecoilTarget(c.position, c.pageCount, c.settled, c.sensitivity),
                  c.target)
            << c.name;
    }
}

TEST(PagerPhysics, GlideBlendsByFrameTimeTimesSpeedAndSettles) {
    EXPECT_FLOAT_EQ(PagerPhysics::Blend(0.0f, 1.0f, 0.02f, 10.0f), 0.2f);
    EXPECT_FLOAT_EQ(PagerPhysics::Blend(0.5f, 0.25f, 0.02f, 10.0f), 0.45f);
    EXPECT_FLOAT_EQ(PagerPhysics::Blend(0.3f, 1.0f, 0.02f, 100.0f), 1.0f) << "clamped at 1";
    EXPECT_FLOAT_EQ(PagerPhysics::Blend(0.3f, 1.0f, 0.02f, -5.0f), 0.3f) << "clamped at 0";

    // From 0.3 to index 1 of five at speed 10: each step keeps 80 % of the gap, so the gap of
    // 0.05 falls below 0.001 after 18 steps (0.05 × 0.8^18 = 0.0009).
    float v = 0.3f;
    const float target = PagerPhysics::IndexPosition(1, 5);
    int steps = 0;
    while (!PagerPhysics::Arrived(v, target)) {
        v = PagerPhysics::Blend(v, target, 0.02f, 10.0f);
        ASSERT_LT(++steps, 100);
    }
    EXPECT_EQ(steps, 18);
    EXPECT_FALSE(PagerPhysics::Arrived(0.2512f, 0.25f));
    EXPECT_TRUE(PagerPhysics::Arrived(0.2508f, 0.25f));
}

TEST(PagerPhysics, PageNumbersFromPositionsAndIndexes) {
    EXPECT_FLOAT_EQ(PagerPhysics::PageAtPosition(0.0f, 5, false), 1.0f);
    EXPECT_FLOAT_EQ(PagerPhysics::PageAtPosition(0.3f, 5, false), 2.2f);
    EXPECT_FLOAT_EQ(PagerPhysics::PageAtPosition(1.0f, 5, false), 5.0f);
    EXPECT_FLOAT_EQ(PagerPhysics::PageAtPosition(0.0f, 5, true), 5.0f);
    EXPECT_FLOAT_EQ(PagerPhysics::PageAtPosition(0.75f, 5, true), 2.0f);
    EXPECT_FLOAT_EQ(PagerPhysics::PageAtPosition(0.7f, 1, false), 1.0f);
    EXPECT_FLOAT_EQ(PagerPhysics::PageAtIndex(2, 5, false), 3.0f);
    EXPECT_FLOAT_EQ(PagerPhysics::PageAtIndex(0, 5, true), 5.0f);
    EXPECT_FLOAT_EQ(PagerPhysics::PageAtIndex(4, 5, true), 1.0f);

    EXPECT_EQ(PagerPhysics::RoundHalfEven(2.5f), 2.0f);
    EXPECT_EQ(PagerPhysics::RoundHalfEven(3.5f), 4.0f);
    EXPECT_EQ(PagerPhysics::RoundHalfEven(2.2f), 2.0f);
    EXPECT_EQ(PagerPhysics::RoundHalfEven(2.51f), 3.0f);

    EXPECT_FLOAT_EQ(PagerPhysics::IndexPosition(3, 5), 0.75f);
    EXPECT_FLOAT_EQ(PagerPhysics::IndexPosition(0, 1), 0.0f);
    EXPECT_FLOAT_EQ(PagerPhysics::ChangePagePosition(2, 1, 5, false), 0.5f);
    EXPECT_FLOAT_EQ(PagerPhysics::ChangePagePosition(2, -1, 5, false), 0.0f);
    // On the last page the next page lies past the end, which no scroll position reaches.
    EXPECT_FLOAT_EQ(PagerPhysics::ChangePagePosition(5, 1, 5, false), 1.25f);
    EXPECT_FLOAT_EQ(PagerPhysics::ChangePagePosition(1, 1, 1, false), 0.0f);
    // Mirrored, page 2 of 5 sits at index 3; the next page, 3, at index 2.
    EXPECT_EQ(PagerPhysics::IndexOfPage(2, 5, true), 3);
    EXPECT_FLOAT_EQ(PagerPhysics::ChangePagePosition(2, 1, 5, true), 0.5f);
    for (int page = 1; page <= 5; ++page) {
        for (bool mirrored : {false, true}) {
            EXPECT_FLOAT_EQ(PagerPhysics::PageAtIndex(PagerPhysics::IndexOfPage(page, 5, mirrored),
                                                      5, mirrored),
                            static_cast<float>(page));
        }
    }
}

}  // namespace
}  // namespace turnery
