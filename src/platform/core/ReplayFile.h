#pragma once
// ReplayFile: the touches of a recorded run, frame by frame, to feed back into the game.
//
// A replay is a text file of JSON lines, one line per frame in order, for instance
//   {"frame":1,"screen":[540,960],"touches":[{"id":0,"x":270.5,"y":300,"phase":"Began"}]}
// "frame" counts from 1 without gaps; "screen" is the screen size in pixels the positions
// were taken on; "touches" lists the frame's touches (finger id, position in pixels from the
// lower-left corner, within a million pixels of it; phase Began, Moved, Stationary, Ended or
// Canceled). A frame may also hold "keyboard", the text typed and editing keys pressed in it,
// in order, for instance [{"text":"photo"},{"key":"Backspace"},{"key":"Enter"}] (keys:
// Backspace, Delete, Enter, Escape, Left, Right, Home, End). Blank lines are ignored.
// ReplayRecorder writes the format.
//
// Played back on a screen of another size, positions scale with the screen, so a replay
// recorded at 540×960 drives the same points of a 1080×1920 run.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"

namespace turnery {

class ReplayFile {
  public:
    struct Frame {
        /// Screen size the positions refer to, pixels.
        int screenWidth = 0;
        int screenHeight = 0;
        std::vector<Touch> touches;
        /// Typed text and editing keys, in order.
        std::vector<KeyboardInput> keyboard;
    };

    /// Reads a replay file. Throws std::runtime_error naming the file, and the line where
    /// one is at fault, when it is missing, a folder, unreadable or malformed.
    static ReplayFile Load(const std::filesystem::path& file);
    /// Parses replay text; `name` stands for the file in error messages. Every fault, the JSON
    /// library's own included, is a std::runtime_error naming `name` and the line.
    static ReplayFile Parse(std::string_view text, const std::string& name);

    std::size_t FrameCount() const { return frames_.size(); }
    const Frame& GetFrame(std::size_t index) const { return frames_.at(index); }
    /// Touches of frame `index` (from 0) with positions scaled onto a screen of the given
    /// size. Throws std::out_of_range past the last frame.
    std::vector<Touch> TouchesFor(std::size_t index, int screenWidth, int screenHeight) const;

    /// One line of the format (without the line break); "keyboard" only when there is some.
    static std::string FormatFrame(std::size_t frameNumber, int screenWidth, int screenHeight,
                                   const std::vector<Touch>& touches,
                                   const std::vector<KeyboardInput>& keyboard = {});
    /// A touch phase's name in the file ("Began", "Moved", ...).
    static const char* PhaseName(TouchPhase phase);
    /// The phase a name in the file stands for; none for an unknown name.
    static std::optional<TouchPhase> PhaseFromName(std::string_view name);
    /// An editing key's name in the file ("Backspace", "Enter", ...); "?" for none known.
    static const char* KeyName(EditKey key);
    /// The editing key a name in the file stands for; none for an unknown name.
    static std::optional<EditKey> KeyFromName(std::string_view name);

  private:
    std::vector<Frame> frames_;
};

}  // namespace turnery
