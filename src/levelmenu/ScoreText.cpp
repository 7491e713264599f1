#include "levelmenu/ScoreText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace turnery {

std::string ScoreText::Number(float percent, int decimals) {
    decimals = std::clamp(decimals, 0, 9);
    // Written so that NaN reads as 0 too; a score cannot go below nothing.
    double value = percent > 0.0f ? static_cast<double>(percent) : 0.0;
    // printf rounds an exact half to even; a shown score rounds it away from zero.
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    if (std::abs(scaled - std::trunc(scaled)) == 0.5) value = std::round(scaled) / scale;
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.*f", decimals, std::min(value, 1e30));
    return digits;
}

std::string ScoreText::ForAccuracy(float accuracy) { return Number(Percent(accuracy)) + "%"; }

long long ScoreText::Tenths(float accuracy) {
    // The digits shown, read back: the same rounding, with no second rule beside it.
    return std::llround(std::stod(Number(Percent(accuracy), 1)) * 10.0);
}

}  // namespace turnery
