#include "gallery/NaturalOrder.h"

namespace turnery::Gallery {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// <0, 0 or >0 as a is before, alike or after b, digits by value and letters without case.
int Compare(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            // Skip leading zeros, then the longer run is the larger number; equal lengths
            // compare digit by digit. No run is ever turned into an integer, so any length is
            // fine.
            while (i < a.size() && a[i] == '0') ++i;
            while (j < b.size() && b[j] == '0') ++j;
            std::size_t endA = i;
            std::size_t endB = j;
            while (endA < a.size() && IsDigit(a[endA])) ++endA;
            while (endB < b.size() && IsDigit(b[endB])) ++endB;
            if (endA - i != endB - j) return endA - i < endB - j ? -1 : 1;
            for (; i < endA; ++i, ++j) {
                if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
            }
            continue;
        }
        const unsigned char ca = static_cast<unsigned char>(Fold(a[i]));
        const unsigned char cb = static_cast<unsigned char>(Fold(b[j]));
        if (ca != cb) return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    const bool aLeft = i < a.size();
    const bool bLeft = j < b.size();
    return aLeft == bLeft ? 0 : (aLeft ? 1 : -1);
}

}  // namespace

bool NaturalOrder::Less(std::string_view a, std::string_view b) {
    const int order = Compare(a, b);
    return order != 0 ? order < 0 : a < b;
}

}  // namespace turnery::Gallery
