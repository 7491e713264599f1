/*
 * Keeps a queue of recent frames with a running sum of their intervals. Adding a frame updates
 * both and trims the old end; a reading derives the rate from the sum and the percentile from a
 * sorted copy of the CPU times.
 */
#include "framerate/FrameRateMeter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace turnery {

namespace {
double Clean(double value) { return std::isfinite(value) && value > 0.0 ? value : 0.0; }
}  // namespace

void FrameRateMeter::Add(double intervalSeconds, double cpuMilliseconds) {
    // Cleaned before they are stored: a NaN added to windowTotal_ could never be subtracted out
    // again.
    frames_.push_back({Clean(intervalSeconds), Clean(cpuMilliseconds)});
    windowTotal_ += frames_.back().interval;
    // Drop the oldest frames while the rest still fill the window.
    while (frames_.size() > 1 && windowTotal_ - frames_.front().interval >= windowSeconds_) {
        // With a 1 s window and intervals of 0.5, 0.5 and 0.5, the total 1.5 less 0.5 still fills
        // it, so two frames stay.
        windowTotal_ -= frames_.front().interval;
        frames_.pop_front();
    }
}

FrameRateMeter::Reading FrameRateMeter::Current() const {
    Reading reading;
    reading.frames = frames_.size();
    if (frames_.empty()) return reading;
    // When every interval counted as 0, fps stays 0 instead of dividing by zero.
    if (windowTotal_ > 0.0) reading.fps = static_cast<double>(frames_.size()) / windowTotal_;
    std::vector<double> cpu;
    cpu.reserve(frames_.size());
    for (const Frame& frame : frames_) cpu.push_back(frame.cpu);
    std::sort(cpu.begin(), cpu.end());
    // Nearest rank, as the frame loop's own percentiles.
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(cpu.size())));
    // For 60 frames the rank is ceil(59.4) = 60, so index 59, the slowest frame.
    reading.p99Milliseconds = cpu[std::clamp<std::size_t>(rank, 1, cpu.size()) - 1];
    return reading;
}

std::string FrameRateMeter::Format(const Reading& reading) {
    if (reading.frames == 0) return "-- fps";
    char text[64];
    std::snprintf(text, sizeof text, "%.0f fps  p99 %.1f ms", reading.fps,
                  reading.p99Milliseconds);
    return text;
}

}  // namespace turnery
