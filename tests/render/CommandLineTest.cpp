// The turnery command line: accepted forms and every kind of bad argument.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

namespace turnery {
namespace {

// Checks the option parser from both sides, through a helper that takes its list by value so that
// a test can pass a braced list. The tests of accepted input compare the returned options field by
// field. The refused input is a table: each row becomes a test of its own, which expects a
// CommandLine::Error and looks for the row's fragment in its message. A new rule of the parser
// therefore needs a row in the table, and a changed message needs its fragments changed with it.
CommandLineOptions Parse(std::vector<std::string> arguments) {
    return CommandLine::Parse(arguments);
}

TEST(CommandLine, DefaultsOpenAPortraitWindow) {
    const CommandLineOptions o = Parse({});
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    // The frame count reads as false when the option is not given, so no limit can be told from a
    // limit of some number.
    EXPECT_FALSE(o.frames);
    EXPECT_FALSE(o.summary);
    EXPECT_FALSE(o.replay || o.record || o.screenshot);
}

// A value may be the next argument or follow an equals sign, and the list mixes both with flags
// that take none. It has to start from --headless, because --dt and --screenshot are refused
// without it, and the record and replay names must differ.
TEST(CommandLine, ReadsEveryOptionInBothForms) {
    const CommandLineOptions o =
        Parse({"--headless", "--size", "320x480", "--frames=12", "--dt", "0.02", "--record",
               "out.jsonl", "--replay=in.jsonl", "--screenshot", "shot.png", "--summary",
               "--level", "3", "--next-at=300,400,500", "--paint", "--play", "--fps"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 320);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.frames, 12u);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.record, "out.jsonl");
    EXPECT_EQ(o.replay, "in.jsonl");
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_TRUE(o.summary);
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.nextAt, (std::vector<std::size_t>{300, 400, 500}));
    EXPECT_TRUE(o.paint);
    EXPECT_TRUE(o.play);
    EXPECT_TRUE(o.fps);
    // The defaults test does not look at these two flags, so their off state is checked here.
    EXPECT_FALSE(Parse({}).play);
    EXPECT_FALSE(Parse({}).fps);
    EXPECT_TRUE(Parse({"--help"}).help);
    // The frame time is checked as the float the game runs on; these bounds pass as given.
    EXPECT_EQ(Parse({"--headless", "--dt", "0.000001"}).dt, 1e-6f);
    // Both ends of the range are accepted, hence the exact comparison; the table below refuses
    // 1e-7 and 2, just outside them.
    EXPECT_EQ(Parse({"--headless", "--dt", "1"}).dt, 1.0f);
}

// --shots is accepted only together with both --headless and --autoplay, while --levels needs
// --autoplay alone.
TEST(CommandLine, ReadsTheBotsOptions) {
    const CommandLineOptions o =
        Parse({"--headless", "--autoplay", "--levels=10", "--shots", "shots", "--summary"});
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.levels, 10);
    EXPECT_EQ(o.shots, "shots");
    // Autoplay is also valid in a window, and leaves the level count and the shots folder unset.
    const CommandLineOptions plain = Parse({"--autoplay"});
    EXPECT_TRUE(plain.autoplay);
    EXPECT_FALSE(plain.levels);
    EXPECT_FALSE(plain.shots);
}

// One refused command line, with a fragment that the error message must contain, not the whole
// text.
struct BadCase {
    std::vector<std::string> arguments;
    const char* message;
};

/// Names each case by its arguments in test listings.
void PrintTo(const BadCase& c, std::ostream* os) {
    for (const std::string& a : c.arguments) *os << a << ' ';
}

class CommandLineErrors : public ::testing::TestWithParam<BadCase> {};

// Only CommandLine::Error is caught, so an exception of another type fails the test too.
TEST_P(CommandLineErrors, SayWhatIsWrong) {
    try {
        Parse(GetParam().arguments);
        // Reached only when the parser returned normally; FAIL records the failure and leaves the
        // test.
        FAIL() << "accepted";
    } catch (const CommandLine::Error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// Rows about the value of --dt also pass --headless, so that the value is what gets refused and
// not the missing flag. In the --replay row the following option is not swallowed as a file name,
// whereas -3 after --frames is taken as a value and then refused as a number. The twenty nines
// exceed the largest 64-bit integer, 18446744073709551615, so overflow has to be an error as well.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineErrors,
    ::testing::Values(BadCase{{"--size", "540"}, "--size must be WIDTHxHEIGHT"},
                      BadCase{{"--size", "0x960"}, "--size must be"},
                      BadCase{{"--size", "540x99999"}, "sides from 1 to 8192"},
                      BadCase{{"--size", "ax960"}, "not 'ax960'"},
                      BadCase{{"--size", "540x960x2"}, "--size must be"},
                      BadCase{{"--size"}, "--size needs a size"},
                      BadCase{{"--size="}, "--size needs"},
                      BadCase{{"--frames", "0"}, "--frames must be a whole number"},
                      BadCase{{"--frames", "-3"}, "--frames must be"},
                      BadCase{{"--frames", "12abc"}, "not '12abc'"},
                      BadCase{{"--frames", "99999999999999999999"}, "--frames must be"},
                      BadCase{{"--headless", "--dt", "0"}, "--dt must be a duration"},
                      BadCase{{"--headless", "--dt", "nan"}, "--dt must be"},
                      BadCase{{"--headless", "--dt", "2"}, "at most 1"},
                      BadCase{{"--headless", "--dt", "0.1s"}, "--dt must be"},
                      // Above 0 as a double, 0 or denormal as the float the game runs on.
                      BadCase{{"--headless", "--dt", "1e-300"}, "--dt must be"},
                      BadCase{{"--headless", "--dt", "1e-40"}, "--dt must be"},
                      BadCase{{"--headless", "--dt", "1e-7"}, "at least 0.000001"},
                      BadCase{{"--dt", "0.1"}, "--dt applies to --headless runs only"},
                      BadCase{{"--screenshot", "x.png"},
                              "--screenshot applies to --headless runs only"},
                      BadCase{{"--replay", "--summary"}, "--replay needs a file name"},
                      BadCase{{"--record"}, "--record needs a file name"},
                      BadCase{{"--record", "a.jsonl", "--replay", "a.jsonl"}, "name the same file"},
                      BadCase{{"--headless", "--headless"}, "more than once"},
                      BadCase{{"--frames", "3", "--frames=4"}, "more than once"},
                      BadCase{{"--headless=yes"}, "takes no value"},
                      BadCase{{"--level", "0"}, "--level must be a whole number from 1"},
                      BadCase{{"--level", "1000001"}, "from 1 to 1000000"},
                      BadCase{{"--level", "two"}, "not 'two'"},
                      BadCase{{"--next-at", "400,300"}, "increasing frame numbers"},
                      BadCase{{"--next-at", "300,300"}, "increasing"},
                      BadCase{{"--next-at", "0"}, "--next-at must list"},
                      BadCase{{"--next-at", "300,"}, "not '300,'"},
                      BadCase{{"--next-at", ",300"}, "--next-at must list"},
                      BadCase{{"--autoplay", "--levels", "0"}, "--levels must be a whole number"},
                      BadCase{{"--autoplay", "--levels", "x"}, "not 'x'"},
                      BadCase{{"--headless", "--levels", "2"}, "--levels applies to --autoplay"},
                      BadCase{{"--headless", "--shots", "d"}, "--shots applies to --autoplay"},
                      BadCase{{"--autoplay", "--shots", "d"}, "--shots applies to --headless"},
                      BadCase{{"--headless", "--autoplay", "--replay", "r"}, "plays by itself"},
                      BadCase{{"--headless", "--autoplay", "--next-at", "3"}, "plays by itself"},
                      BadCase{{"--fullscreen"}, "unknown option '--fullscreen'"},
                      BadCase{{"-h"}, "unexpected argument '-h'"},
                      BadCase{{"replay.jsonl"}, "unexpected argument"}));

}  // namespace
}  // namespace turnery
