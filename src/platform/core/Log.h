#pragma once
// The debug log: development messages with an ordinary, warning and error level.
//
// Messages go to stderr unless a sink is installed. Tests install a LogCapture to read what
// was logged. The log is process-wide, like the engine's debug console it stands for.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace turnery {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    /// Replaces the destination of all messages; an empty sink restores stderr.
    static void SetSink(Sink sink);
};

/// Collects log messages for as long as it lives, then restores the previous sink.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries_; }
    /// True when a message of that level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    Log::Sink previous_;
};

}  // namespace turnery
