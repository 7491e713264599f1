// The piece of the day: one date gives one piece, the next date another, the same family for
// every player, a difficulty within ten levels above the player's, and dates far from today.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "levels/PieceOfTheDay.h"

namespace turnery {
namespace {

using Date = PieceOfTheDay::Date;

TEST(PieceOfTheDay, CountsDaysExactlyAcrossTheCalendar) {
    struct Case {
        Date date;
        long long days;
    };
    // The pairs sit where a day count slips: either side of day 0, where it turns negative, and
    // around the end of February. 2000 is a leap year, so 29 February is day 11016 and 1 March
    // 11017; 2100 is not, so 28 February and 1 March are neighbours, 47540 and 47541.
    const Case cases[] = {
        {{1970, 1, 1}, 0},     {{1969, 12, 31}, -1},  {{2000, 2, 29}, 11016},
        {{2000, 3, 1}, 11017}, {{2027, 1, 3}, 20821}, {{2100, 2, 28}, 47540},
        {{2100, 3, 1}, 47541}, {{1, 1, 1}, -719162},  {{9999, 12, 31}, 2932896},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PieceOfTheDay::Key(c.date));
        EXPECT_EQ(PieceOfTheDay::DaysSinceEpoch(c.date), c.days);
        // The way back must land on the same date, so the two conversions are exact inverses, for
        // negative counts too.
        const Date back = PieceOfTheDay::FromDays(c.days);
        EXPECT_EQ(PieceOfTheDay::Key(back), PieceOfTheDay::Key(c.date));
    }
}

TEST(PieceOfTheDay, RefusesDatesThatAreNotOnTheCalendar) {
    for (const Date& date : {Date{2100, 2, 29}, Date{2027, 13, 1}, Date{2027, 4, 31}, Date{0, 1, 1},
                             Date{2027, 1, 0}}) {
        // Key runs here on dates that Valid rejects, so it has to format them without throwing.
        SCOPED_TRACE(PieceOfTheDay::Key(date));
        EXPECT_FALSE(PieceOfTheDay::Valid(date));
        EXPECT_THROW(PieceOfTheDay::Pattern(date, 12), std::invalid_argument);
    }
    EXPECT_TRUE(PieceOfTheDay::Valid({2000, 2, 29}));
}

TEST(PieceOfTheDay, OneDateOnePieceAndTheNextDayAnother) {
    const Date days[] = {{1970, 1, 1}, {2027, 1, 3}, {2100, 12, 31}};
    for (const Date& date : days) {
        SCOPED_TRACE(PieceOfTheDay::Key(date));
        const GeneratedPattern a = PieceOfTheDay::Pattern(date, 25);
        const GeneratedPattern b = PieceOfTheDay::Pattern(date, 25);
        EXPECT_EQ(a.points, b.points);
        EXPECT_EQ(a.name, std::string(PatternGenerator::FamilyName(a.family)) + ", " +
                              PieceOfTheDay::Key(date));
        EXPECT_LE(a.blankScore, PatternGenerator::kMaxBlankScore);
        EXPECT_GE(a.exactScore, PatternGenerator::kMinExactScore);
        // Stepping through the day count carries over month and year ends: the day after
        // 2100-12-31 comes out as 2101-01-01.
        const Date next = PieceOfTheDay::FromDays(PieceOfTheDay::DaysSinceEpoch(date) + 1);
        EXPECT_NE(PieceOfTheDay::Pattern(next, 25).points, a.points);
        // A player far ahead gets the same family that day, drawn harder.
        EXPECT_EQ(PieceOfTheDay::Pattern(date, 400).family, a.family);
    }
}

TEST(PieceOfTheDay, DifficultyLiesBetweenThePlayersLevelAndTenAbove) {
    // Both start at the opposite end of the range, so the final checks pass only if some day
    // really gives 0 and another gives 10.
    int lowest = 10;
    int highest = 0;
    // A fixed run of 400 consecutive days, independent of the clock, so the result is the same on
    // every run.
    for (long long day = 20000; day < 20400; ++day) {
        const int above = PieceOfTheDay::LevelsAbove(PieceOfTheDay::FromDays(day));
        ASSERT_GE(above, 0);
        ASSERT_LE(above, 10);
        lowest = std::min(lowest, above);
        highest = std::max(highest, above);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 10);
}

}  // namespace
}  // namespace turnery
