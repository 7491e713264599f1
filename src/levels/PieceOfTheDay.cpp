/*
 * Turns a calendar date into a day number and from that a generated piece. Pattern checks the date
 * first, hashes its day number into the key and adds the day's level offset to the player's level,
 * so the player's level moves the difficulty but not the key. Nothing here keeps state or reads a
 * clock.
 */
#include "levels/PieceOfTheDay.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "levels/LevelHash.h"

namespace turnery {

namespace {

/// Keeps the day's seeds apart from the level numbers' seeds.
constexpr std::uint64_t kDaySalt = 0x5049454345444159ull;

bool Leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysIn(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && Leap(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool PieceOfTheDay::Valid(const Date& date) {
    // The month is tested before DaysIn runs, because DaysIn uses it as an array index.
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
           date.day >= 1 && date.day <= DaysIn(date.year, date.month);
}

// Days from civil (Howard Hinnant's algorithm): exact over the proleptic Gregorian calendar.
std::int64_t PieceOfTheDay::DaysSinceEpoch(const Date& date) {
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Months count from March as 0, so a leap day ends the shifted year: 2027-01-03 has y 2026, mp
    // 10 and doy 308, and gives day 20821.
    const std::int64_t mp = (date.month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

PieceOfTheDay::Date PieceOfTheDay::FromDays(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Leap days come out before the division: doe 1460 gives 1459 / 365 = 3, leaving doy 365,
    // which is 29 February.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    Date date;
    date.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    date.year = static_cast<int>(yoe + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

std::string PieceOfTheDay::Key(const Date& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

int PieceOfTheDay::LevelsAbove(const Date& date) {
    // A day before 1970 is negative and wraps to a large unsigned value, which is well defined.
    const auto day = static_cast<std::uint64_t>(DaysSinceEpoch(date));
    return static_cast<int>(LevelHash::Mix(day ^ kDaySalt) % 11);
}

GeneratedPattern PieceOfTheDay::Pattern(const Date& date, int playerLevel) {
    if (!Valid(date)) {
        throw std::invalid_argument("PieceOfTheDay: " + Key(date) + " is not a calendar date");
    }
    const auto day = static_cast<std::uint64_t>(DaysSinceEpoch(date));
    // Leaves room for the largest offset, 10, so the sum stays within 1 to kLevelCount.
    const int base = std::clamp(playerLevel, 1, PatternGenerator::kLevelCount - 10);
    GeneratedPattern pattern =
        PatternGenerator::FromKey(LevelHash::Mix(day) ^ kDaySalt, base + LevelsAbove(date), 0);
    pattern.name = std::string(PatternGenerator::FamilyName(pattern.family)) + ", " + Key(date);
    return pattern;
}

}  // namespace turnery
