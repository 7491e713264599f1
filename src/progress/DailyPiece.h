#pragma once
// DailyPiece: the piece of the day as the game plays it: which day's piece is chosen to be
// played, the best score of each day's piece, and the device's local date.
//
//   DailyPiece::Choose(DailyPiece::Today());   // the home screen's button
//   DailyPiece::Chosen()                       // read by the level manager at a level start
//   DailyPiece::RecordScore(day, 0.83f);       // after a pass; keeps the day's best
//
// All of it lives in the menu's preferences store: "dailyChosen" (string "YYYY-MM-DD", absent
// for none) and "Daily_<YYYY-MM-DD>_score" (float, the best accuracy). A day's piece pays
// like a level and never moves the player record.

#include <optional>
#include <vector>

#include "levels/PieceOfTheDay.h"

namespace turnery {

class DailyPiece {
  public:
    using Date = PieceOfTheDay::Date;

    static constexpr const char* kChosenKey = "dailyChosen";
    /// How many days' pieces can be played: today's and the six before.
    static constexpr int kDaysKept = 7;

    /// The device's local date now.
    static Date Today();
    /// The last kDaysKept days up to `today`, today first.
    static std::vector<Date> LastDays(const Date& today);

    /// Chooses `day`'s piece for the next level start.
    static void Choose(const Date& day);
    /// Chooses none: the next level start plays a level.
    static void Clear();
    /// The chosen day, or none (also for a stored text that is not a calendar date).
    static std::optional<Date> Chosen();

    /// The day's best accuracy; 0 when its piece was never passed.
    static float BestScore(const Date& day);
    /// Keeps `accuracy` as the day's best when it beats the stored one.
    static void RecordScore(const Date& day, float accuracy);
};

}  // namespace turnery
