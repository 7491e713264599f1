// Fuzz target of the replay reader (--replay files). Bad text is a std::runtime_error that
// names the file and the line; text that reads writes out again with FormatFrame and reads
// back to the same frames, touches and keyboard input alike.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/core/ReplayFile.h"

using turnery::ReplayFile;
using turnery::Touch;

// Parses the input as text, checks each frame, formats all frames into a second text and parses
// that to compare the two field by field. A refusal of the input is an expected end and returns 0
// once its message has the right start. The second parse stands outside the try, so a rewritten
// text that is refused escapes as an uncaught exception and stops the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReplayFile replay;
    try {
        replay = ReplayFile::Parse(text, "fuzz.replay");
    } catch (const std::runtime_error& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("Replay file 'fuzz.replay' line "));
        return 0;
    }

    std::string written;
    for (std::size_t f = 0; f < replay.FrameCount(); ++f) {
        const ReplayFile::Frame& frame = replay.GetFrame(f);
        FUZZ_CHECK(frame.screenWidth >= 1 && frame.screenHeight >= 1);
        // The touches are asked for on a fixed 1080 by 1920 screen, whatever size the frame itself
        // has. The check fails on infinity and on NaN.
        for (const Touch& touch : replay.TouchesFor(f, 1080, 1920)) {
            FUZZ_CHECK(std::isfinite(touch.position.x) && std::isfinite(touch.position.y));
        }
        // Frames are numbered from 1 in the text, so index 0 is written as 1. The frame's own
        // touches are written, not those made for the fixed screen.
        written += ReplayFile::FormatFrame(f + 1, frame.screenWidth, frame.screenHeight,
                                           frame.touches, frame.keyboard);
        written += '\n';
    }
    const ReplayFile again = ReplayFile::Parse(written, "rewritten.replay");
    FUZZ_CHECK(again.FrameCount() == replay.FrameCount());
    for (std::size_t f = 0; f < replay.FrameCount(); ++f) {
        const ReplayFile::Frame& a = replay.GetFrame(f);
        const ReplayFile::Frame& b = again.GetFrame(f);
        FUZZ_CHECK(a.screenWidth == b.screenWidth && a.screenHeight == b.screenHeight);
        // Compared before the loop, which indexes b with a's count.
        FUZZ_CHECK(a.touches.size() == b.touches.size());
        for (std::size_t t = 0; t < a.touches.size(); ++t) {
            FUZZ_CHECK(a.touches[t].fingerId == b.touches[t].fingerId);
            FUZZ_CHECK(a.touches[t].position == b.touches[t].position);
            FUZZ_CHECK(a.touches[t].phase == b.touches[t].phase);
        }
        FUZZ_CHECK(a.keyboard.size() == b.keyboard.size());
        for (std::size_t k = 0; k < a.keyboard.size(); ++k) {
            FUZZ_CHECK(a.keyboard[k].text == b.keyboard[k].text);
            FUZZ_CHECK(a.keyboard[k].key == b.keyboard[k].key);
        }
    }
    return 0;
}
