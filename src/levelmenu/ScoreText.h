#pragma once
// ScoreText: a score as the player reads it, the same wherever it is shown (the evaluation
// panel, the live score while carving, the level menu's tile): the accuracy in percent with one
// decimal, an exact half rounded away from zero; a score below nothing or not a number reads as
// nothing.
//
//   ScoreText::Number(ScoreText::Percent(0.6979f));   // "69.8", as the tile stores 69.79
//   ScoreText::ForAccuracy(0.6979f);                 // "69.8%"
//   ScoreText::Tenths(0.6979f);                      // 698, for comparing with a line

#include <string>

namespace turnery {

class ScoreText {
  public:
    /// Decimals of every shown score.
    static constexpr int kDecimals = 1;

    /// The score in percent for an accuracy (1 is a perfect match), as the tile stores it.
    static float Percent(float accuracy) { return accuracy * 100.0f; }
    /// `percent` with `decimals` (clamped to 0 … 9) decimals; below 0 or not a number: 0.
    static std::string Number(float percent, int decimals = kDecimals);
    /// Number(Percent(accuracy)) and a percent sign.
    static std::string ForAccuracy(float accuracy);
    /// The shown score of an accuracy in tenths of a percent (698 for "69.8%"), as shown:
    /// rounded the same way, 0 below nothing or for not a number.
    static long long Tenths(float accuracy);
};

}  // namespace turnery
