/*
 * Fills two equally long static vectors in one pass, which the getters then read by index.
 * Calculate has to come first: until then Count() is 0, so every index fails the getters' range
 * check.
 */
#include "carving/SinCosTable.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace turnery {

void SinCosTable::Calculate(int n) {
    // This return comes before the check of n, so once the tables exist a later call is ignored
    // even with an n below 1.
    if (calculated) return;
    if (n < 1) {
        throw std::invalid_argument("SinCosTable needs at least one segment, got " +
                                    std::to_string(n));
    }
    calculated = true;
    // For n = 4 the step is about 1.5708 and the five sines are about 0, 1, 0, −1, 0.
    sinValues.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    cosValues.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    // 2π in single precision; the angle is built in single precision so that every run of the
    // table gives the same values.
    const float step = 6.2831855f / static_cast<float>(n);
    for (int i = 0; i <= n; ++i) {
        // Multiplying by i instead of adding step repeatedly keeps rounding errors from piling up
        // around the ring.
        const float angle = step * static_cast<float>(i);
        sinValues[static_cast<std::size_t>(i)] = std::sin(angle);
        cosValues[static_cast<std::size_t>(i)] = std::cos(angle);
    }
}

float SinCosTable::GetSinValue(int idx) {
    if (idx < 0 || idx >= Count()) {
        throw std::out_of_range("SinCosTable index " + std::to_string(idx) + " outside 0.." +
                                std::to_string(Count() - 1));
    }
    return sinValues[static_cast<std::size_t>(idx)];
}

float SinCosTable::GetCosValue(int idx) {
    if (idx < 0 || idx >= Count()) {
        throw std::out_of_range("SinCosTable index " + std::to_string(idx) + " outside 0.." +
                                std::to_string(Count() - 1));
    }
    return cosValues[static_cast<std::size_t>(idx)];
}

}  // namespace turnery
