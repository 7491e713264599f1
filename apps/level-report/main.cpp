// turnery-level-report [--assets DIR] [--from A] [--to B]
//
// For every level A … B (default 1 … 10) prints its piece's name, which carries the family
// (authored levels have none), the accuracy of a blank carved exactly along the level's
// pattern, of one carved so over the left half of its length only (`half`, with a scalloped
// cut vertex every half unit there and the right half uncut) and of the uncut blank, and exits
// with status 1 when a level misses the authoring rule: carved at least 0.8, the blank at most
// 0.1 and half at least 0.3 below carved.
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <system_error>

#include "levels/PatternGenerator.h"
#include "platform/core/Assets.h"
#include "progress/LevelCheck.h"
#include "progress/LevelPatterns.h"

namespace {

constexpr int kMaxLevel = turnery::PatternGenerator::kLevelCount;

int Usage() {
    std::fprintf(stderr,
                 "usage: turnery-level-report [--assets DIR] [--from A] [--to B]\n"
                 "  A and B are whole numbers from 1 to %d, A <= B (default 1 to 10)\n",
                 kMaxLevel);
    return 2;
}

/// The level in `text`, or 0 when it is not a whole number from 1 to kMaxLevel.
int ParseLevel(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 1 || value > kMaxLevel) return 0;
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    int from = 1;
    int to = turnery::PatternGenerator::kAuthoredLevels;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) {
            turnery::Assets::SetRoot(argv[++i]);
        } else if ((arg == "--from" || arg == "--to") && i + 1 < argc) {
            const int level = ParseLevel(argv[++i]);
            if (level == 0) return Usage();
            (arg == "--from" ? from : to) = level;
        } else {
            return Usage();
        }
    }
    if (from > to) return Usage();

    std::printf("assets: %s\n", turnery::Assets::Root().string().c_str());
    std::printf("blank %.0f x %.0f; carved must score >= %.2f, the blank <= %.2f and half at "
                "least %.2f below carved\n\n",
                turnery::LevelCheck::kBlankWidth, turnery::LevelCheck::kBlankHeight,
                turnery::LevelCheck::kMinCarvedAccuracy, turnery::LevelCheck::kMaxBlankAccuracy,
                turnery::LevelCheck::kMinHalfMargin);
    std::printf(
        "  level  pattern points  carved points  carved accuracy  blank accuracy    half"
        "  half points  verdict  piece (family)\n");
    int failures = 0;
    for (int level = from; level <= to; ++level) {
        try {
            // The generated piece's name carries its family: "Vase No. 23".
            std::string piece = turnery::LevelPatterns::Name(level);
            if (piece.empty()) piece = "authored";
            const turnery::LevelCheck::Result r = turnery::LevelCheck::Run(level);
            const bool ok = r.MeetsAuthoringRule();
            failures += ok ? 0 : 1;
            // Every field is one word up to the family's name, which has spaces and comes last,
            // so a reader splitting on spaces finds the exact carve and the uncut blank as the
            // fourth and fifth fields of every row.
            std::printf("%7d  %14zu  %13zu  %15.4f  %14.4f  %6.4f  %11zu  %-7s  %s\n", r.level,
                        r.patternPoints, r.carvedPoints, r.carvedAccuracy, r.blankAccuracy,
                        r.halfAccuracy, r.halfPoints, ok ? "ok" : "FAIL", piece.c_str());
        } catch (const std::exception& e) {
            ++failures;
            std::printf("%7d  error: %s\n", level, e.what());
        }
    }
    return failures == 0 ? 0 : 1;
}
