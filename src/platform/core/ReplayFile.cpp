/*
 * Converts between frames of input and JSON lines. Load fetches a file's whole text and hands it
 * to Parse, which takes it line by line and appends a frame only once its fields have passed their
 * checks; the first fault throws, so no partial replay is returned. TouchesFor then scales the
 * stored positions to the screen in use. The writing side, FormatFrame, uses the same name tables
 * as Parse, so a phase or key written from a table row reads back as the same value.
 */
#include "platform/core/ReplayFile.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace turnery {

namespace {

// One row per phase, searched in both directions; a new TouchPhase needs a row here to be written
// and read under its own name.
constexpr struct {
    TouchPhase phase;
    const char* name;
} kPhases[] = {{TouchPhase::Began, "Began"},
               {TouchPhase::Moved, "Moved"},
               {TouchPhase::Stationary, "Stationary"},
               {TouchPhase::Ended, "Ended"},
               {TouchPhase::Canceled, "Canceled"}};

// Largest screen side and finger id a replay may name; beyond them a file is corrupt.
constexpr int kMaxScreenSide = 16384;
constexpr int kMaxFingerId = 1000;
// Largest distance of a touch from the screen's corner, pixels. A finger may stray a little
// past the screen's edge, never by millions of pixels.
constexpr double kMaxTouchCoordinate = 1.0e6;

}  // namespace

const char* ReplayFile::PhaseName(TouchPhase phase) {
    for (const auto& p : kPhases) {
        if (p.phase == phase) return p.name;
    }
    // Reached only by a value that has no row.
    return "Began";
}

std::optional<TouchPhase> ReplayFile::PhaseFromName(std::string_view name) {
    for (const auto& p : kPhases) {
        if (name == p.name) return p.phase;
    }
    return std::nullopt;
}

namespace {

struct NamedKey {
    EditKey key;
    const char* name;
};
constexpr NamedKey kKeys[] = {{EditKey::Backspace, "Backspace"}, {EditKey::Delete, "Delete"},
                              {EditKey::Enter, "Enter"},         {EditKey::Escape, "Escape"},
                              {EditKey::Left, "Left"},           {EditKey::Right, "Right"},
                              {EditKey::Home, "Home"},           {EditKey::End, "End"}};

}  // namespace

const char* ReplayFile::KeyName(EditKey key) {
    for (const NamedKey& k : kKeys) {
        if (k.key == key) return k.name;
    }
    // No row has this name, so Parse rejects a line that carries it.
    return "?";
}

std::optional<EditKey> ReplayFile::KeyFromName(std::string_view name) {
    for (const NamedKey& k : kKeys) {
        if (name == k.name) return k.key;
    }
    return std::nullopt;
}

std::string ReplayFile::FormatFrame(std::size_t frameNumber, int screenWidth, int screenHeight,
                                    const std::vector<Touch>& touches,
                                    const std::vector<KeyboardInput>& keyboard) {
    // The ordered type keeps members in the order they are added, so lines begin with the frame
    // number.
    nlohmann::ordered_json line;
    line["frame"] = frameNumber;
    line["screen"] = {screenWidth, screenHeight};
    line["touches"] = nlohmann::ordered_json::array();
    for (const Touch& t : touches) {
        line["touches"].push_back({{"id", t.fingerId},
                                   {"x", t.position.x},
                                   {"y", t.position.y},
                                   {"phase", PhaseName(t.phase)}});
    }
    // Left out when empty, since Parse treats the member as optional.
    if (!keyboard.empty()) {
        line["keyboard"] = nlohmann::ordered_json::array();
        for (const KeyboardInput& k : keyboard) {
            if (k.key) {
                line["keyboard"].push_back({{"key", KeyName(*k.key)}});
            } else {
                line["keyboard"].push_back({{"text", k.text}});
            }
        }
    }
    // dump() without an indent stays on one line and escapes line breaks within typed text, which
    // Parse needs because it splits at them. It throws on text that is not valid UTF-8.
    return line.dump();
}

ReplayFile ReplayFile::Load(const std::filesystem::path& file) {
    // A folder opens for reading on Linux and reads as no text, which would pass for an empty
    // replay.
    std::error_code error;
    // The error_code overload keeps a missing file from throwing here; it counts as no folder and
    // fails at the open below.
    if (std::filesystem::is_directory(file, error)) {
        throw std::runtime_error("Cannot read replay file '" + file.string() + "': it is a folder");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read replay file '" + file.string() + "'");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error("Cannot read replay file '" + file.string() + "'");
    return Parse(text.str(), file.string());
}

ReplayFile ReplayFile::Parse(std::string_view text, const std::string& name) {
    ReplayFile replay;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    // A last line without a line break ends at the text's end; start then lands past it and the
    // loop stops.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Blank lines still count in lineNumber but not as frames. The \r covers files with
        // Windows line ends.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;

        // Always throws, so the code after a failed check can rely on what was checked.
        auto fail = [&](const std::string& why) -> void {
            throw std::runtime_error("Replay file '" + name + "' line " +
                                     std::to_string(lineNumber) + ": " + why);
        };
        nlohmann::json json;
        try {
            json = nlohmann::json::parse(line);
        } catch (const nlohmann::json::parse_error&) {
            fail("not a JSON line");
        } catch (const nlohmann::json::exception& e) {
            // The parser's other errors, such as a number beyond a double's range.
            fail(std::string("not a JSON line: ") + e.what());
        }
        if (!json.is_object()) fail("not a JSON object");
        // The returned reference points into json and holds only while this line is being parsed.
        auto member = [&](const char* key) -> const nlohmann::json& {
            auto it = json.find(key);
            if (it == json.end()) fail(std::string("has no \"") + key + "\"");
            return *it;
        };
        auto wholeNumber = [&](const nlohmann::json& value, const std::string& what, long long lo,
                               long long hi) -> long long {
            // A number written with a fraction or exponent, such as 1.0, is refused even if its
            // value is whole.
            if (!value.is_number_integer()) fail(what + " is not a whole number");
            // An unsigned value above LLONG_MAX turns negative here and so falls below lo, which
            // is 0 or 1 in each call.
            const long long v = value.get<long long>();
            if (v < lo || v > hi) fail(what + " is out of range");
            return v;
        };

        const long long frameNumber = wholeNumber(member("frame"), "\"frame\"", 1, LLONG_MAX);
        // With two frames stored, only 3 is accepted, which catches gaps, repeats and lines out of
        // order.
        if (static_cast<std::size_t>(frameNumber) != replay.frames_.size() + 1) {
            fail("frame " + std::to_string(frameNumber) + " where frame " +
                 std::to_string(replay.frames_.size() + 1) + " was expected");
        }
        Frame frame;
        const nlohmann::json& screen = member("screen");
        if (!screen.is_array() || screen.size() != 2) fail("\"screen\" is not [width, height]");
        // The range check comes before the cast, so the value fits an int; the lower bound of 1
        // also keeps TouchesFor from dividing by zero.
        frame.screenWidth =
            static_cast<int>(wholeNumber(screen[0], "the screen width", 1, kMaxScreenSide));
        frame.screenHeight =
            static_cast<int>(wholeNumber(screen[1], "the screen height", 1, kMaxScreenSide));
        const nlohmann::json& touches = member("touches");
        if (!touches.is_array()) fail("\"touches\" is not an array");
        for (const nlohmann::json& t : touches) {
            if (!t.is_object()) fail("a touch is not an object");
            Touch touch;
            auto field = [&](const char* key) -> const nlohmann::json& {
                auto it = t.find(key);
                if (it == t.end()) fail(std::string("a touch has no \"") + key + "\"");
                return *it;
            };
            touch.fingerId =
                static_cast<int>(wholeNumber(field("id"), "a finger id", 0, kMaxFingerId));
            const nlohmann::json& x = field("x");
            const nlohmann::json& y = field("y");
            if (!x.is_number() || !y.is_number()) fail("a touch position is not a number");
            // Checked as read, before the narrowing to float, which is undefined for numbers
            // beyond the float range.
            const double px = x.get<double>();
            const double py = y.get<double>();
            if (!std::isfinite(px) || !std::isfinite(py)) fail("a touch position is not finite");
            if (std::fabs(px) > kMaxTouchCoordinate || std::fabs(py) > kMaxTouchCoordinate) {
                fail("a touch position is out of range");
            }
            touch.position = {static_cast<float>(px), static_cast<float>(py)};
            const nlohmann::json& phase = field("phase");
            // The type is tested before get<std::string>(), whose own type error would not name
            // the file and line.
            const std::optional<TouchPhase> parsed =
                phase.is_string() ? PhaseFromName(phase.get<std::string>()) : std::nullopt;
            if (!parsed) fail("a touch has an unknown phase");
            touch.phase = *parsed;
            frame.touches.push_back(touch);
        }
        if (const auto keyboard = json.find("keyboard"); keyboard != json.end()) {
            if (!keyboard->is_array()) fail("\"keyboard\" is not an array");
            for (const nlohmann::json& k : *keyboard) {
                // An entry that is not an object gets end() for both iterators, so it matches
                // neither form and fails below; so does an entry with both members.
                const auto text = k.is_object() ? k.find("text") : k.end();
                const auto key = k.is_object() ? k.find("key") : k.end();
                if (text != k.end() && key == k.end() && text->is_string()) {
                    frame.keyboard.push_back({text->get<std::string>(), std::nullopt});
                    continue;
                }
                const std::optional<EditKey> named =
                    key != k.end() && text == k.end() && key->is_string()
                        ? KeyFromName(key->get<std::string>())
                        : std::nullopt;
                if (!named) fail("a keyboard entry is neither {\"text\": ...} nor a known key");
                frame.keyboard.push_back({{}, *named});
            }
        }
        replay.frames_.push_back(std::move(frame));
    }
    return replay;
}

std::vector<Touch> ReplayFile::TouchesFor(std::size_t index, int screenWidth,
                                          int screenHeight) const {
    const Frame& frame = frames_.at(index);
    // Works on a copy, so the recorded positions stay as they were and repeated calls do not scale
    // twice.
    std::vector<Touch> touches = frame.touches;
    // Recorded at 540×960 and played at 1080×1920, the scale is (2, 2): a touch at (270.5, 300)
    // moves to (541, 600). The axes scale separately, so another aspect ratio stretches the
    // positions.
    const Vector2 scale(static_cast<float>(screenWidth) / static_cast<float>(frame.screenWidth),
                        static_cast<float>(screenHeight) / static_cast<float>(frame.screenHeight));
    for (Touch& t : touches) t.position *= scale;
    return touches;
}

}  // namespace turnery
