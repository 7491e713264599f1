// Replay files: what the recorder writes reads back unchanged, positions follow the screen
// size, and malformed files are clear errors naming the file and the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/ReplayFile.h"
#include "platform/core/ReplayRecorder.h"

namespace turnery {
namespace {

// Checks the replay text format from both ends: frames written by ReplayRecorder or formatted by
// ReplayFile::FormatFrame come back through Load or Parse and are compared field by field. Tests
// that touch the disk build their paths with one helper under GoogleTest's temporary directory;
// the names are fixed, so files left by an earlier run can still be there. The others parse
// literal strings under a source name of their own, which the error messages then quote. Malformed
// lines run through one parameterized test that takes a text and a fragment of its expected error.
std::filesystem::path TempFile(const char* name) {
    return std::filesystem::path(::testing::TempDir()) / name;
}

TEST(ReplayFile, RecordedFramesReadBackUnchanged) {
    // The frames include an empty one, a second finger joining the first, and the phases Began,
    // Moved, Stationary, Ended and Canceled. Coordinates are whole numbers or binary fractions
    // such as 10.5 and 20.25, which a float holds exactly, so the equality checks below do not
    // hinge on rounding.
    const std::vector<std::vector<Touch>> frames = {
        {},
        {{0, {10.5f, 20.25f}, TouchPhase::Began}},
        {{0, {12.0f, 21.0f}, TouchPhase::Moved}, {1, {300.0f, 40.0f}, TouchPhase::Began}},
        {{0, {12.0f, 21.0f}, TouchPhase::Stationary}, {1, {301.0f, 41.0f}, TouchPhase::Ended}},
        {{0, {12.0f, 21.0f}, TouchPhase::Canceled}},
    };
    const auto file = TempFile("round_trip.jsonl");
    {
        // The inner scope destroys the recorder before Load opens the same path, so output it
        // might still be holding cannot be missed by the read.
        ReplayRecorder recorder(file);
        for (const auto& touches : frames) recorder.WriteFrame(540, 960, touches);
        // The empty first frame counts too: five frames in, five written.
        EXPECT_EQ(recorder.FramesWritten(), frames.size());
    }
    const ReplayFile replay = ReplayFile::Load(file);
    ASSERT_EQ(replay.FrameCount(), frames.size());
    for (std::size_t f = 0; f < frames.size(); ++f) {
        EXPECT_EQ(replay.GetFrame(f).screenWidth, 540);
        EXPECT_EQ(replay.GetFrame(f).screenHeight, 960);
        // Asking for the recorded size, 540 × 960, makes both scale factors 1, so positions must
        // come back exactly as written.
        const std::vector<Touch> read = replay.TouchesFor(f, 540, 960);
        // This must stop the test on a mismatch, because the loop below indexes frames[f] by the
        // size of what was read.
        ASSERT_EQ(read.size(), frames[f].size()) << "frame " << f;
        for (std::size_t t = 0; t < read.size(); ++t) {
            EXPECT_EQ(read[t].fingerId, frames[f][t].fingerId);
            EXPECT_EQ(read[t].position, frames[f][t].position);
            EXPECT_EQ(read[t].phase, frames[f][t].phase);
        }
    }
    // Frame indices start at 0, so frames.size(), here 5, is the first index past the end.
    EXPECT_THROW(replay.TouchesFor(frames.size(), 540, 960), std::out_of_range);
}

TEST(ReplayFile, KeyboardEventsReadBackInOrder) {
    // An entry is either text with no key or a key with empty text. The two kinds alternate so
    // that a change of order shows, and "ğ" checks that text outside ASCII survives.
    const std::vector<KeyboardInput> typed = {{"fotoğraf", std::nullopt},
                                              {{}, EditKey::Backspace},
                                              {"f", std::nullopt},
                                              {{}, EditKey::Home},
                                              {{}, EditKey::Enter}};
    // FormatFrame returns a line without its newline, so the test joins the two itself. Frame
    // numbers start at 1 and rise by one, as Parse demands.
    const std::string text = ReplayFile::FormatFrame(1, 540, 960, {}, typed) + "\n" +
                             ReplayFile::FormatFrame(2, 540, 960, {});
    // The search starts at the newline because the first frame does contain "keyboard"; only the
    // second line is being checked.
    EXPECT_EQ(text.find("keyboard", text.find('\n')), std::string::npos)
        << "a frame without keyboard events writes none";
    const ReplayFile replay = ReplayFile::Parse(text, "typed");
    ASSERT_EQ(replay.FrameCount(), 2u);
    const std::vector<KeyboardInput>& read = replay.GetFrame(0).keyboard;
    ASSERT_EQ(read.size(), typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        EXPECT_EQ(read[i].text, typed[i].text) << i;
        EXPECT_EQ(read[i].key, typed[i].key) << i;
    }
    // A missing "keyboard" reads as an empty list, unlike "touches", whose absence is an error in
    // the cases further down.
    EXPECT_TRUE(replay.GetFrame(1).keyboard.empty());
}

TEST(ReplayFile, PositionsScaleWithTheScreen) {
    const ReplayFile replay = ReplayFile::Parse(
        R"({"frame":1,"screen":[540,960],"touches":[{"id":0,"x":270,"y":240,"phase":"Began"}]})",
        "scaled");
    // Each axis has its own factor: x is 270 × 1080 / 540 = 540 and y is 240 × 480 / 960 = 120.
    // Doubling one and halving the other exposes swapped axes or a shared factor.
    const std::vector<Touch> touches = replay.TouchesFor(0, 1080, 480);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_FLOAT_EQ(touches[0].position.x, 540.0f);
    EXPECT_FLOAT_EQ(touches[0].position.y, 120.0f);
}

TEST(ReplayFile, BlankLinesAreSkippedAndCountInLineNumbers) {
    const std::string valid = R"({"frame":1,"screen":[10,10],"touches":[]})";
    EXPECT_EQ(ReplayFile::Parse("\n" + valid + "\n\n", "blank").FrameCount(), 1u);
    try {
        ReplayFile::Parse("\n" + valid + "\n\nbroken\n", "lines.jsonl");
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Replay file 'lines.jsonl' line 4: not a JSON line");
    }
}

struct BadReplay {
    const char* text;
    const char* message;
};

/// Names each case by the fault it expects in test listings.
void PrintTo(const BadReplay& c, std::ostream* os) { *os << c.message; }

// Holds no state of its own; it gives the TEST_P body access to GetParam().
class ReplayFileErrors : public ::testing::TestWithParam<BadReplay> {};

TEST_P(ReplayFileErrors, NameTheFileTheLineAndTheFault) {
    try {
        ReplayFile::Parse(GetParam().text, "bad.jsonl");
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        // The prefix is matched without a number because the faulty line differs between cases.
        EXPECT_NE(message.find("Replay file 'bad.jsonl' line "), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReplayFileErrors,
    ::testing::Values(
        BadReplay{"{\"frame\":1", "line 1: not a JSON line"},
        BadReplay{"[1,2]", "not a JSON object"},
        BadReplay{R"({"screen":[1,1],"touches":[]})", "has no \"frame\""},
        BadReplay{R"({"frame":2,"screen":[1,1],"touches":[]})",
                  "frame 2 where frame 1 was expected"},
        BadReplay{"{\"frame\":1,\"screen\":[1,1],\"touches\":[]}\n"
                  "{\"frame\":1,\"screen\":[1,1],\"touches\":[]}",
                  "line 2: frame 1 where frame 2 was expected"},
        BadReplay{R"({"frame":1.5,"screen":[1,1],"touches":[]})", "not a whole number"},
        // Numbers beyond a double's range are the JSON library's own out-of-range error.
        BadReplay{R"({"frame":1e400,"screen":[1,1],"touches":[]})", "line 1: not a JSON line"},
        BadReplay{
            "{\"frame\":1,\"screen\":[1,1],\"touches\":[]}\n"
            R"({"frame":2,"screen":[1,1],"touches":[{"id":0,"x":-1e400,"y":2,"phase":"Began"}]})",
            "line 2: not a JSON line"},
        BadReplay{R"({"frame":1,"screen":[0,960],"touches":[]})", "screen width is out of range"},
        BadReplay{R"({"frame":1,"screen":"540x960","touches":[]})", "not [width, height]"},
        BadReplay{R"({"frame":1,"screen":[540,960]})", "has no \"touches\""},
        BadReplay{R"({"frame":1,"screen":[540,960],"touches":{}})", "not an array"},
        BadReplay{R"({"frame":1,"screen":[540,960],"touches":[3]})", "a touch is not an object"},
        BadReplay{R"({"frame":1,"screen":[540,960],"touches":[{"id":0,"x":1,"y":2}]})",
                  "a touch has no \"phase\""},
        BadReplay{
            R"({"frame":1,"screen":[540,960],"touches":[{"id":0,"x":1,"y":2,"phase":"Tap"}]})",
            "unknown phase"},
        BadReplay{
            R"({"frame":1,"screen":[540,960],"touches":[{"id":0,"x":"1","y":2,"phase":"Began"}]})",
            "position is not a number"},
        BadReplay{
            R"({"frame":1,"screen":[540,960],"touches":[{"id":-1,"x":1,"y":2,"phase":"Began"}]})",
            "finger id is out of range"},
        // Beyond the float range, and finite but far beyond any screen.
        BadReplay{
            R"({"frame":1,"screen":[540,960],"touches":[{"id":0,"x":1e39,"y":2,"phase":"Began"}]})",
            "position is out of range"},
        BadReplay{
            R"({"frame":1,"screen":[540,960],"touches":[{"id":0,"x":1,"y":-3e7,"phase":"Began"}]})",
            "position is out of range"},
        BadReplay{R"({"frame":1,"screen":[1,1],"touches":[],"keyboard":"abc"})",
                  "\"keyboard\" is not an array"},
        BadReplay{R"({"frame":1,"screen":[1,1],"touches":[],"keyboard":[{"key":"Tab"}]})",
                  "neither {\"text\": ...} nor a known key"},
        BadReplay{R"({"frame":1,"screen":[1,1],"touches":[],"keyboard":[{"text":5}]})",
                  "neither {\"text\": ...} nor a known key"},
        BadReplay{
            R"({"frame":1,"screen":[1,1],"touches":[],"keyboard":[{"text":"a","key":"End"}]})",
            "neither {\"text\": ...} nor a known key"}));

TEST(ReplayFile, UnreadableAndUnwritableFilesAreNamed) {
    const auto missing = TempFile("no_such_replay.jsonl");
    // Removing a file that does not exist is no error, so this works on a first run and after a
    // leftover alike.
    std::filesystem::remove(missing);
    try {
        ReplayFile::Load(missing);
        FAIL() << "loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot read replay file '" + missing.string() + "'");
    }
    // A folder opens for reading but holds no text; it is no replay, not an empty one.
    const auto folder = TempFile("replay_folder");
    // Succeeds as well when the folder remains from an earlier run.
    std::filesystem::create_directories(folder);
    try {
        ReplayFile::Load(folder);
        FAIL() << "loaded a folder";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot read replay file '" + folder.string() + "': it is a folder");
    }
    // The parent folder is never created, and opening a file for writing does not create it, so
    // the recorder's constructor has to throw.
    const auto inMissingFolder = TempFile("no_such_folder") / "out.jsonl";
    try {
        ReplayRecorder recorder(inMissingFolder);
        FAIL() << "opened";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(inMissingFolder.string()), std::string::npos);
    }
}

}  // namespace
}  // namespace turnery
