/*
 * Turns the program's arguments into a filled CommandLineOptions or throws an Error naming what is
 * wrong. Parse walks the arguments once, splitting each into a name and an optional inline value,
 * and a chain of comparisons stores each option after checking its value. Only after that walk are
 * the combinations checked, so the order in which options are given makes no difference. Numbers
 * are parsed and range-checked in a wide type first and narrowed to their field's type afterwards.
 * No file is opened here; paths are stored as given.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

namespace turnery {

namespace {

// Succeeds only when the whole text is one decimal number: from_chars skips no spaces and takes no
// leading '+', and the ptr test refuses trailing characters. A number too large for long long
// comes back as an error code, not as a wrapped value. On "12x" the result is false although value
// already holds 12, so callers must test the result before using it.
bool ParseInt(std::string_view text, long long& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

// The defaults and limits in this text are written out by hand, so a change to CommandLineOptions
// or to the checks in Parse has to be repeated here.
std::string CommandLine::Usage() {
    return "Usage: turnery [options]\n"
           "  --headless         render offscreen (no window), fixed frame time\n"
           "  --size WxH         screen size in pixels (default 540x960)\n"
           "  --frames N         frames to run (headless default: the replay's length, else 60)\n"
           "  --dt SECONDS       frame duration of a headless run (default 1/60)\n"
           "  --record FILE      write each frame's touches to FILE (JSON lines)\n"
           "  --replay FILE      feed the touches recorded in FILE back frame by frame\n"
           "  --screenshot FILE  save the last frame as a PNG (headless only)\n"
           "  --audio-out FILE   write the run's sound to FILE, a 16-bit WAV, in game time\n"
           "                     (headless only)\n"
           "  --play             open the level at once instead of the home screen\n"
           "  --paint            open the level at once, in colour painting\n"
           "  --level N          start at level N (written into the player record)\n"
           "  --next-at F1,F2    move the play flow to its next state after frames F1, F2, ...\n"
           "  --gallery-dir DIR  folder of pictures the decal gallery's quick link opens\n"
           "  --export-dir DIR   after an --autoplay or --replay run, write the last judged\n"
           "                     piece to DIR as a PNG picture and an STL model\n"
           "  --summary          print one JSON line of run figures at exit (with --autoplay:\n"
           "                     one a level, then one for the run)\n"
           "  --fps              show frames a second and the frame time's p99 in a corner\n"
           "  --autoplay         let the player bot play, by touch (ends when it is done)\n"
           "  --levels N         levels the bot plays (default 1; with --autoplay)\n"
           "  --shots DIR        save the bot's screenshots in DIR (headless, with\n"
           "                     --autoplay)\n"
           "  --help             show this text\n";
}

// The first bad argument throws, so a caller gets either complete options or none. --help does not
// end the parsing: a bad argument next to it is still an error.
CommandLineOptions CommandLine::Parse(std::span<const std::string> arguments) {
    CommandLineOptions options;
    std::set<std::string> seen;
    // options.dt has a default value, so the field cannot tell whether --dt was given; the check
    // after the loop needs to know.
    bool dtGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=' only, so --record=a=b gives the name --record and the value a=b.
        // An argument without leading dashes is left whole for the error below.
        if (const std::size_t eq = name.find('='); name.starts_with("--") && eq != name.npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // A value that no option consumed also ends here, such as the yes in "--play yes".
        if (!name.starts_with("--")) {
            throw Error("unexpected argument '" + name + "'");
        }
        // The name has lost its "=value" by now, so --size=1x1 followed by --size 2x2 counts as a
        // repeat.
        if (!seen.insert(name).second) throw Error(name + " is given more than once");

        // Even "--play=" is refused, because an empty inline value is still a value.
        auto flag = [&] {
            if (inlineValue) throw Error(name + " takes no value");
        };
        // Returns the option's value, from after '=' or from the next argument. In the second case
        // it advances the loop's own i, so the value is not read again as an option; call it once
        // per option. A next argument starting with "--" counts as a missing value, so "--record
        // --play" is an error; a value that starts so must be written after '='.
        auto value = [&](const char* what) -> std::string {
            if (inlineValue) {
                if (inlineValue->empty()) throw Error(name + " needs " + what);
                return *inlineValue;
            }
            if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("--")) {
                throw Error(name + " needs " + what);
            }
            return arguments[++i];
        };

        if (name == "--headless") {
            flag();
            options.headless = true;
        } else if (name == "--play") {
            flag();
            options.play = true;
        } else if (name == "--paint") {
            flag();
            options.paint = true;
        } else if (name == "--summary") {
            flag();
            options.summary = true;
        } else if (name == "--fps") {
            flag();
            options.fps = true;
        } else if (name == "--autoplay") {
            flag();
            options.autoplay = true;
        } else if (name == "--levels") {
            const std::string text = value("a number of levels");
            long long n = 0;
            // ParseInt comes first so that n is only compared once it is parsed. The upper bound
            // also makes the cast to int below lossless.
            if (!ParseInt(text, n) || n < 1 || n > kMaxLevel) {
                throw Error("--levels must be a whole number from 1 to " +
                            std::to_string(kMaxLevel) + ", not '" + text + "'");
            }
            options.levels = static_cast<int>(n);
        } else if (name == "--shots") {
            options.shots = value("a folder name");
        } else if (name == "--help") {
            flag();
            options.help = true;
        } else if (name == "--size") {
            const std::string text = value("a size such as 540x960");
            const std::size_t x = text.find('x');
            long long w = 0;
            long long h = 0;
            // For 540x960, x is 3 and the sides are "540" and "960". "540x" leaves an empty height
            // and "540x960x2" leaves "960x2", both of which ParseInt refuses.
            if (x == text.npos || !ParseInt(std::string_view(text).substr(0, x), w) ||
                !ParseInt(std::string_view(text).substr(x + 1), h) || w < 1 || h < 1 ||
                w > kMaxSide || h > kMaxSide) {
                throw Error("--size must be WIDTHxHEIGHT with sides from 1 to " +
                            std::to_string(kMaxSide) + ", not '" + text + "'");
            }
            options.width = static_cast<int>(w);
            options.height = static_cast<int>(h);
        } else if (name == "--frames") {
            const std::string text = value("a number of frames");
            long long n = 0;
            if (!ParseInt(text, n) || n < 1 || n > 1'000'000'000) {
                throw Error("--frames must be a whole number from 1 to 1000000000, not '" + text +
                            "'");
            }
            options.frames = static_cast<std::size_t>(n);
        } else if (name == "--dt") {
            const std::string text = value("a duration in seconds");
            double seconds = 0.0;
            const char* end = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
            // Checked as the float the game runs on: 1e-300 is above 0 as a double and 0 as a
            // float. The range test comes first, so the narrowing is always defined.
            const bool inRange = ec == std::errc() && ptr == end && std::isfinite(seconds) &&
                                 seconds > 0.0 && seconds <= 1.0;
            // Zero stands for any refused input, since it fails the kMinDt test below, and one
            // message serves both checks. A value such as 0.0000005 passes the range test and is
            // refused there.
            const float dt = inRange ? static_cast<float>(seconds) : 0.0f;
            if (!(dt >= kMinDt && dt <= 1.0f)) {
                throw Error(
                    "--dt must be a duration in seconds of at least 0.000001 and at most "
                    "1, not '" +
                    text + "'");
            }
            options.dt = dt;
            dtGiven = true;
        } else if (name == "--level") {
            const std::string text = value("a level number");
            long long n = 0;
            if (!ParseInt(text, n) || n < 1 || n > kMaxLevel) {
                throw Error("--level must be a whole number from 1 to " +
                            std::to_string(kMaxLevel) + ", not '" + text + "'");
            }
            options.level = static_cast<int>(n);
        } else if (name == "--next-at") {
            const std::string text = value("frame numbers such as 300,400,500");
            std::string_view rest = text;
            // Takes one number a turn. With "300,400" the first turn stores 300 and drops four
            // characters, leaving "400"; the second finds no comma, stores 400 and stops. A
            // trailing comma leaves an empty rest, which is an error.
            while (true) {
                const std::size_t comma = rest.find(',');
                long long frame = 0;
                // The empty test must precede back(), which is undefined on an empty vector. Equal
                // neighbours are refused too, so the list is strictly increasing.
                if (!ParseInt(rest.substr(0, comma), frame) || frame < 1 || frame > 1'000'000'000 ||
                    (!options.nextAt.empty() &&
                     frame <= static_cast<long long>(options.nextAt.back()))) {
                    throw Error(
                        "--next-at must list increasing frame numbers from 1, such as "
                        "300,400,500, not '" +
                        text + "'");
                }
                options.nextAt.push_back(static_cast<std::size_t>(frame));
                if (comma == rest.npos) break;
                rest.remove_prefix(comma + 1);
            }
        } else if (name == "--record") {
            options.record = value("a file name");
        } else if (name == "--replay") {
            options.replay = value("a file name");
        } else if (name == "--screenshot") {
            options.screenshot = value("a file name");
        } else if (name == "--audio-out") {
            options.audioOut = value("a file name");
        } else if (name == "--gallery-dir") {
            options.galleryDir = value("a folder");
        } else if (name == "--export-dir") {
            options.exportDir = value("a folder");
        } else {
            throw Error("unknown option '" + name + "'");
        }
    }
    if (!options.headless) {
        // A window runs on the real clock and shows its frames; these belong to headless runs.
        if (dtGiven) throw Error("--dt applies to --headless runs only");
        if (options.screenshot) throw Error("--screenshot applies to --headless runs only");
        if (options.audioOut) throw Error("--audio-out applies to --headless runs only");
    }
    // --shots needs both --headless and --autoplay; the second half is checked below.
    if (options.shots && !options.headless) throw Error("--shots applies to --headless runs only");
    if (!options.autoplay) {
        if (options.levels) throw Error("--levels applies to --autoplay runs only");
        if (options.shots) throw Error("--shots applies to --autoplay runs only");
    } else if (options.replay || options.paint || !options.nextAt.empty()) {
        // --play stays allowed with --autoplay.
        throw Error("--autoplay plays by itself: it takes no --replay, --paint or --next-at");
    }
    // Either kind of run is enough.
    if (options.exportDir && !options.autoplay && !options.replay) {
        throw Error("--export-dir applies to --autoplay and --replay runs only");
    }
    // Compares the paths as written, without asking the file system.
    if (options.record && options.replay && *options.record == *options.replay) {
        throw Error("--record and --replay name the same file");
    }
    return options;
}

}  // namespace turnery
