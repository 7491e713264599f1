#pragma once
// FrameRateMeter: frames a second and the frame time's 99th percentile over the last second
// or so of frames, for a display that a person reads while playing on a real device.
//
//   meter.Add(secondsSinceLastFrame, cpuMillisecondsOfTheFrame);
//   meter.Reading();  // {fps, p99Milliseconds, frames}
//
// The frames a second come from the intervals between frames (the rate the screen really
// got); the percentile from the CPU time each frame took, which is what a slow frame costs
// before the GPU or the browser's compositor take over. Frames older than the window drop out.

#include <cstddef>
#include <deque>
#include <string>

namespace turnery {

class FrameRateMeter {
  public:
    struct Reading {
        double fps = 0.0;
        double p99Milliseconds = 0.0;
        /// Frames the reading covers.
        std::size_t frames = 0;
    };

    /// A window of `windowSeconds` of frames (at least one frame is always kept).
    explicit FrameRateMeter(double windowSeconds = 1.0) : windowSeconds_(windowSeconds) {}

    /// One frame: the time since the frame before, seconds, and the CPU time it took,
    /// milliseconds. Negative or non-finite values count as 0.
    void Add(double intervalSeconds, double cpuMilliseconds);
    Reading Current() const;
    /// "60 fps  p99 4.2 ms", or "-- fps" before the first frame.
    static std::string Format(const Reading& reading);

  private:
    struct Frame {
        double interval;
        double cpu;
    };
    double windowSeconds_;
    std::deque<Frame> frames_;
    double windowTotal_ = 0.0;
};

}  // namespace turnery
