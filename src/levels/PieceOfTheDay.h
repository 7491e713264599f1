#pragma once
// PieceOfTheDay: one generated piece a calendar day, the same family and seed for every
// player that day, at a difficulty between the player's level and ten above it.
//
//   PieceOfTheDay::Date today{2027, 1, 3};        // the device's local date
//   GeneratedPattern p = PieceOfTheDay::Pattern(today, playerLevel);
//   PieceOfTheDay::Key(today)                     // "2027-01-03", to keep the day's best under
//
// The day is counted as days since 1970-01-01 by integer arithmetic (any Gregorian date from
// year 1 to 9999), so the piece never depends on time zones or the machine's clock functions.

#include <cstdint>
#include <string>

#include "levels/PatternGenerator.h"

namespace turnery {

class PieceOfTheDay {
  public:
    struct Date {
        int year = 1970;
        int month = 1;  // 1 … 12
        int day = 1;    // 1 … days of the month
    };

    /// True for a real Gregorian date in years 1 … 9999.
    static bool Valid(const Date& date);
    /// Days since 1970-01-01 (negative before it). The date must be Valid.
    static std::int64_t DaysSinceEpoch(const Date& date);
    /// The date `days` after 1970-01-01.
    static Date FromDays(std::int64_t days);
    /// "YYYY-MM-DD".
    static std::string Key(const Date& date);
    /// How many levels above the player's the day's piece is drawn at: 0 … 10, the same for
    /// every player that day.
    static int LevelsAbove(const Date& date);
    /// The day's piece for a player at `playerLevel`, named "<Family>, <Key>". Throws
    /// std::invalid_argument for a date that is not Valid.
    static GeneratedPattern Pattern(const Date& date, int playerLevel);
};

}  // namespace turnery
