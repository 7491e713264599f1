// turnery-level-report [--assets DIR] [--levels N]
//
// For every level 1 … N (default 10) prints the accuracy of a blank carved exactly along the
// level's pattern and the accuracy of the uncut blank, and exits with status 1 when a level
// misses the authoring rule: carved at least 0.8 and the blank at most 0.1.
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/core/Assets.h"
#include "progress/LevelCheck.h"

namespace {

// More levels than any game could author; a larger count is a mistyped argument.
constexpr int kMaxLevels = 1000;

int Usage() {
    std::fprintf(stderr,
                 "usage: turnery-level-report [--assets DIR] [--levels N]\n"
                 "  N is a whole number from 1 to %d (default 10)\n",
                 kMaxLevels);
    return 2;
}

/// The level count in `text`, or 0 when it is not a whole number from 1 to kMaxLevels.
int ParseLevelCount(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 1 || value > kMaxLevels) return 0;
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    int levels = 10;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) {
            turnery::Assets::SetRoot(argv[++i]);
        } else if (arg == "--levels" && i + 1 < argc) {
            levels = ParseLevelCount(argv[++i]);
            if (levels == 0) return Usage();
        } else {
            return Usage();
        }
    }

    std::printf("assets: %s\n", turnery::Assets::Root().string().c_str());
    std::printf("blank %.0f x %.0f; carved must score >= %.2f and the blank <= %.2f\n\n",
                turnery::LevelCheck::kBlankWidth, turnery::LevelCheck::kBlankHeight,
                turnery::LevelCheck::kMinCarvedAccuracy, turnery::LevelCheck::kMaxBlankAccuracy);
    std::printf("level  pattern points  carved points  carved accuracy  blank accuracy  verdict\n");
    int failures = 0;
    for (int level = 1; level <= levels; ++level) {
        try {
            const turnery::LevelCheck::Result r = turnery::LevelCheck::Run(level);
            const bool ok = r.MeetsAuthoringRule();
            failures += ok ? 0 : 1;
            std::printf("%5d  %14zu  %13zu  %15.4f  %14.4f  %s\n", r.level, r.patternPoints,
                        r.carvedPoints, r.carvedAccuracy, r.blankAccuracy, ok ? "ok" : "FAIL");
        } catch (const std::exception& e) {
            ++failures;
            std::printf("%5d  error: %s\n", level, e.what());
        }
    }
    return failures == 0 ? 0 : 1;
}
