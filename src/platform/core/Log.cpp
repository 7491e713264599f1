/*
 * Routes messages through one process-wide sink, falling back to stderr while none is set. A
 * LogCapture saves the current sink, installs its own and puts the old one back when destroyed, so
 * nested captures must end in reverse order.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace turnery {

namespace {
Log::Sink& CurrentSink() {
    // Created on first use, so logging works even from another file's static initialisers.
    static Log::Sink sink;
    return sink;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    if (const Sink& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // The view need not end in a null, so its length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

LogCapture::LogCapture() : previous_(CurrentSink()) {
    // The sink holds this, so the capture must stay at one address.
    Log::SetSink([this](LogLevel level, std::string_view message) {
        entries_.push_back({level, std::string(message)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const Entry& e : entries_) {
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace turnery
