#pragma once
// CommandLine: the options of the turnery program.
//
//   turnery [--headless] [--size WxH] [--frames N] [--dt SECONDS] [--record FILE]
//           [--replay FILE] [--screenshot FILE] [--audio-out FILE] [--play] [--paint] [--level N]
//           [--next-at F1,F2,...] [--gallery-dir DIR] [--export-dir DIR]
//           [--summary] [--fps] [--autoplay [--levels N] [--shots DIR]] [--help]
//
// Options take their value as the next argument or after '=' (--size=540x960). Each may be
// given once. A bad argument is a CommandLine::Error whose message says what is wrong; files
// are only named here and opened when the program runs.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "levels/PatternGenerator.h"

namespace turnery {

/// What the arguments ask for; the defaults are a 540×960 window running until closed.
struct CommandLineOptions {
    /// Render offscreen with a fixed frame time instead of opening a window.
    bool headless = false;
    /// Screen (or initial window) width, pixels.
    int width = 540;
    /// Screen (or initial window) height, pixels.
    int height = 960;
    /// Frames to run. Headless default: the replay's length, else 60; a window runs until
    /// closed.
    std::optional<std::size_t> frames;
    /// Fixed frame duration of a headless run, seconds (default 1/60).
    float dt = 1.0f / 60.0f;
    /// Write each frame's touches here.
    std::optional<std::filesystem::path> record;
    /// Feed these recorded touches back frame by frame.
    std::optional<std::filesystem::path> replay;
    /// Save the last frame here as a PNG (headless only).
    std::optional<std::filesystem::path> screenshot;
    /// Write the whole mix of the run here as a 16-bit WAV file, in game time (headless only).
    std::optional<std::filesystem::path> audioOut;
    /// Open the play scene at once instead of the home screen.
    bool play = false;
    /// Open the play scene at once, with the level in colour painting instead of carving.
    bool paint = false;
    /// Level to start at, written into the player record before the game starts.
    std::optional<int> level;
    /// Frame numbers after which the play flow moves on to its next state, increasing.
    std::vector<std::size_t> nextAt;
    /// The folder the picture browser's quick link leads to (checked when the program runs).
    std::optional<std::filesystem::path> galleryDir;
    /// After an autoplay or replay run, the folder the last judged piece's picture and model
    /// are written to.
    std::optional<std::filesystem::path> exportDir;
    /// Print one JSON line of run figures at exit (with autoplay, one a level and one for the
    /// run).
    bool summary = false;
    /// Draw the frame rate and the frame time's 99th percentile in the top-left corner.
    bool fps = false;
    /// Let the player bot play by touch; the run ends when it is done.
    bool autoplay = false;
    /// Levels the bot plays; none means 1.
    std::optional<int> levels;
    /// Folder for the bot's screenshots (headless only).
    std::optional<std::filesystem::path> shots;
    /// Print the usage and exit.
    bool help = false;
};

class CommandLine {
  public:
    /// A bad argument; the message says what is wrong with it.
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    /// Parses the arguments after the program name.
    static CommandLineOptions Parse(std::span<const std::string> arguments);
    /// The usage text.
    static std::string Usage();

    /// Largest screen side accepted, pixels.
    static constexpr int kMaxSide = 8192;
    /// Largest level number accepted: the last level there is.
    static constexpr int kMaxLevel = PatternGenerator::kLevelCount;
    /// Shortest --dt accepted, seconds: a microsecond, far below any real frame and far above
    /// the float values that round to 0 or lose precision (denormals).
    static constexpr float kMinDt = 1e-6f;
};

}  // namespace turnery
