#pragma once
// OpenAlOutput: plays an AudioMixer's mix through OpenAL.
//
//   AudioMixer mixer;
//   auto output = OpenAlOutput::OpenDevice(mixer);      // the sound card; none: silent game
//   ...every frame: output->Advance(frameSeconds);
//
//   auto loopback = OpenAlOutput::OpenLoopback(mixer);  // headless runs and tests
//   loopback->SetSink([&](std::span<const float> stereo) { wav.Write(stereo); });
//   loopback->Advance(1.0 / 60);                        // 800 frames through OpenAL
//
// The mixer's stereo floats are queued on one OpenAL source as small buffers (AL_EXT_float32,
// direct channels, so OpenAL passes them through unchanged).
//
// A device keeps a short stretch of sound queued ahead of the speaker, whatever the frame
// time: Advance tops the queue up to `queuedBlocks` blocks, so what a frame changes is heard
// after at most that stretch plus the device's own buffer. A frame that stalls longer lets the
// queue run dry: OpenAL stops the source (silence, never old samples played again) and the
// next Advance starts it afresh with new sound. A queue that runs dry in frames shorter than
// itself is too short for the device and grows by a block (up to 24).
//
// The loopback device (ALC_SOFT_loopback) renders in game time instead: Advance(seconds) mixes
// exactly that stretch (fractions carried over), queues it and has OpenAL render it, then hands
// the rendered frames to the sink. Ten seconds of game time give ten seconds of sound however
// long the frames took.
//
// No device (no sound card, a refusing browser, no loopback support) means no output and one
// log line; the game plays on silently.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace turnery {

class AudioMixer;

class OpenAlOutput {
  public:
    using Sink = std::function<void(std::span<const float> stereo)>;

    struct Settings {
        /// Frames per queued buffer.
        int blockFrames = 240;  // 5 ms
        /// Blocks a device keeps queued ahead (the loopback queues what each Advance mixes).
        int queuedBlocks = 4;
        /// How often a device mixes its own buffer, per second (OpenAL Soft's period); 0 leaves
        /// it to OpenAL (the browser's OpenAL takes no such setting).
        int deviceRefresh = 200;
    };

    /// Opens the default sound device. Without one: logs why once and gives none.
    static std::unique_ptr<OpenAlOutput> OpenDevice(AudioMixer& mixer, const Settings& settings);
    static std::unique_ptr<OpenAlOutput> OpenDevice(AudioMixer& mixer) {
        return OpenDevice(mixer, Settings{});
    }
    /// Opens OpenAL Soft's loopback device. Without it: logs why once and gives none.
    static std::unique_ptr<OpenAlOutput> OpenLoopback(AudioMixer& mixer);

    ~OpenAlOutput();
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    /// Moves the output on by a frame of `seconds` game time (see the header comment).
    void Advance(double seconds);
    /// Where the loopback device's rendered frames go (interleaved stereo floats).
    void SetSink(Sink sink) { sink_ = std::move(sink); }
    /// Stops or restarts the device's processing (a hidden browser page).
    void Pause();
    void Resume();

    bool IsLoopback() const { return loopback_; }
    /// Seconds of sound queued between the mixer and the speaker now: the source's own
    /// estimate where OpenAL has one (AL_SOFT_source_latency), else the queued blocks.
    double QueuedSeconds() const;
    /// Frames rendered by the loopback device so far.
    std::uint64_t RenderedFrames() const { return rendered_; }
    /// Times the device's queue ran dry and the source was started again.
    int Restarts() const { return restarts_; }
    /// Blocks the device keeps queued now.
    int QueuedBlocks() const { return settings_.queuedBlocks; }
    /// The device's name, as OpenAL gives it.
    const std::string& DeviceName() const { return deviceName_; }

  private:
    struct Handles;
    OpenAlOutput(AudioMixer& mixer, const Settings& settings, bool loopback);
    bool Open();
    void QueueBlock(std::size_t frames);
    void AdvanceDevice(double seconds);
    void AdvanceLoopback(double seconds);
    void Recycle();

    AudioMixer& mixer_;
    Settings settings_;
    bool loopback_;
    std::unique_ptr<Handles> al_;
    std::vector<float> block_;
    std::vector<float> rendered_buffer_;
    Sink sink_;
    double pendingFrames_ = 0.0;
    std::uint64_t rendered_ = 0;
    int restarts_ = 0;
    std::string deviceName_;
};

}  // namespace turnery
