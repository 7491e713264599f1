/*
 * Keeps two kinds of entry in the shared preferences store: the day picked for play and a best
 * accuracy per day. Nothing is held in memory, so each query reads the store anew. A day is
 * written as text through PieceOfTheDay::Key and the picked one comes back through ParseKey, so
 * both must agree on the same ten-character form.
 */
#include "progress/DailyPiece.h"

#include <charconv>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/storage/PreferencesStore.h"

namespace turnery {

namespace {

std::string ScoreKey(const PieceOfTheDay::Date& day) {
    return "Daily_" + PieceOfTheDay::Key(day) + "_score";
}

/// The date in "YYYY-MM-DD", or none.
std::optional<PieceOfTheDay::Date> ParseKey(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    PieceOfTheDay::Date date;
    // from_chars stops at the first character it cannot use, so the end pointer is compared too:
    // "2a" yields 2 but ends one short and is refused.
    const auto field = [&](std::size_t at, std::size_t length, int& out) {
        const char* begin = text.data() + at;
        const auto [ptr, ec] = std::from_chars(begin, begin + length, out);
        return ec == std::errc() && ptr == begin + length;
    };
    if (!field(0, 4, date.year) || !field(5, 2, date.month) || !field(8, 2, date.day)) {
        return std::nullopt;
    }
    // Digits in the right places are not yet a date: "2023-02-30" gets this far.
    if (!PieceOfTheDay::Valid(date)) return std::nullopt;
    return date;
}

}  // namespace

PieceOfTheDay::Date DailyPiece::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, so 124, 0, 15 becomes 2024-01-15.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::vector<PieceOfTheDay::Date> DailyPiece::LastDays(const Date& today) {
    std::vector<Date> days;
    const std::int64_t first = PieceOfTheDay::DaysSinceEpoch(today);
    // Subtracting from a day number crosses month ends without special cases: from 2024-03-01, k =
    // 1 gives 2024-02-29.
    for (int k = 0; k < kDaysKept; ++k) days.push_back(PieceOfTheDay::FromDays(first - k));
    return days;
}

void DailyPiece::Choose(const Date& day) {
    PreferencesStore::Shared().SetString(kChosenKey, PieceOfTheDay::Key(day));
}

void DailyPiece::Clear() { PreferencesStore::Shared().DeleteKey(kChosenKey); }

std::optional<PieceOfTheDay::Date> DailyPiece::Chosen() {
    const std::optional<std::string> text = PreferencesStore::Shared().GetString(kChosenKey);
    return text ? ParseKey(*text) : std::nullopt;
}

float DailyPiece::BestScore(const Date& day) {
    return PreferencesStore::Shared().GetFloat(ScoreKey(day)).value_or(0.0f);
}

void DailyPiece::RecordScore(const Date& day, float accuracy) {
    // A missing entry counts as 0, so an accuracy of 0 never creates one, and a tie writes
    // nothing.
    if (accuracy > BestScore(day)) PreferencesStore::Shared().SetFloat(ScoreKey(day), accuracy);
}

}  // namespace turnery
