/*
 * Feeds the mix to a single OpenAL source, either topping up a real device's queue or rendering an
 * exact stretch of game time through a loopback device. The factories return an output only if
 * Open succeeds; otherwise the destructor releases whatever part of the setup was reached. Advance
 * makes the context current and picks the mode. QueueBlock then mixes and queues sound, and
 * Recycle moves played buffers to the free list, while a list of frame counts mirrors the source's
 * queue.
 */
#include "platform/audio/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"

#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define TURNERY_HAS_ALEXT 1
#endif

#ifndef AL_FORMAT_STEREO_FLOAT32
#define AL_FORMAT_STEREO_FLOAT32 0x10011
#endif
#ifndef ALC_APIENTRY
#define ALC_APIENTRY  // the browser's OpenAL headers leave out the calling convention
#endif
#ifndef AL_DIRECT_CHANNELS_SOFT
#define AL_DIRECT_CHANNELS_SOFT 0x1033
#endif

namespace turnery {

namespace {

/// The largest buffer the loopback queues at once, so a long frame stays a few buffers.
constexpr std::size_t kMaxLoopbackBuffer = 4800;
/// The most blocks a device's queue grows to when it keeps running dry in ordinary frames.
constexpr int kMaxQueuedBlocks = 24;

/// OpenAL Soft takes its device's buffering from its configuration files only (1.19 ignores
/// ALC_REFRESH), and its default of three 1024-frame periods alone is some 64 ms. The game's
/// own file (assets/audio/alsoft.conf, read after the system's and the user's) asks for short
/// periods, unless the player points ALSOFT_CONF elsewhere. It must be named before OpenAL's
/// first call in the process.
void UseShortDevicePeriods() {
#ifndef __EMSCRIPTEN__
    if (std::getenv("ALSOFT_CONF") != nullptr) return;
    const std::filesystem::path file = Assets::Root() / "audio" / "alsoft.conf";
    std::error_code error;
    // The error_code overload keeps a missing or unreadable path from throwing; the sound then
    // simply runs with OpenAL's usual configuration.
    if (std::filesystem::is_regular_file(file, error)) setenv("ALSOFT_CONF", file.c_str(), 0);
#endif
}

using PauseDevice = void(ALC_APIENTRY*)(ALCdevice*);

}  // namespace

// Holds the OpenAL types, so the header needs none of OpenAL's own. Function pointers stay null
// where an extension is missing and are checked before use.
struct OpenAlOutput::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALuint source = 0;
    bool hasSource = false;
    std::vector<ALuint> buffers;      // every buffer made
    // A subset of `buffers`, which alone is used for deletion, so no buffer is deleted twice.
    std::vector<ALuint> free;         // made, not queued
    std::vector<std::size_t> frames;  // frames of each queued buffer, oldest first
    PauseDevice pause = nullptr;
    PauseDevice resume = nullptr;
#ifdef TURNERY_HAS_ALEXT
    LPALCRENDERSAMPLESSOFT render = nullptr;
    LPALGETSOURCEDVSOFT sourceLatency = nullptr;
#endif
};

OpenAlOutput::OpenAlOutput(AudioMixer& mixer, const Settings& settings, bool loopback)
    : mixer_(mixer), settings_(settings), loopback_(loopback), al_(std::make_unique<Handles>()) {
    // At least two blocks, so that one can play while another is being replaced.
    settings_.blockFrames = std::max(16, settings_.blockFrames);
    settings_.queuedBlocks = std::max(2, settings_.queuedBlocks);
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenDevice(AudioMixer& mixer,
                                                       const Settings& settings) {
    // make_unique cannot reach the private constructor.
    std::unique_ptr<OpenAlOutput> output(new OpenAlOutput(mixer, settings, false));
    if (!output->Open()) return nullptr;
    return output;
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenLoopback(AudioMixer& mixer) {
    std::unique_ptr<OpenAlOutput> output(new OpenAlOutput(mixer, Settings{}, true));
    if (!output->Open()) return nullptr;
    return output;
}

bool OpenAlOutput::Open() {
    Handles& al = *al_;
    std::vector<ALCint> attributes;
    if (loopback_) {
#ifdef TURNERY_HAS_ALEXT
        // Asked of the null device, because no device is open yet.
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            Log::Warning("Audio: OpenAL has no loopback device (ALC_SOFT_loopback); no sound");
            return false;
        }
        auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        al.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
            alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (openLoopback) al.device = openLoopback(nullptr);
        if (!al.device || !al.render) {
            Log::Warning("Audio: the OpenAL loopback device did not open; no sound");
            return false;
        }
        // A loopback device has no hardware format to follow, so the context must be told one. It
        // has to match the stereo floats that AdvanceLoopback makes room for.
        attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT, ALC_FREQUENCY, AudioMixer::kSampleRate,
                      // The mixer limits its own sum; OpenAL's limiter would change it again.
                      ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, ALC_HRTF_SOFT, ALC_FALSE};
#else
        Log::Warning("Audio: this OpenAL has no loopback device; no sound");
        return false;
#endif
    } else {
        UseShortDevicePeriods();
        al.device = alcOpenDevice(nullptr);
        if (!al.device) {
            Log::Warning("Audio: no sound device could be opened; the game plays without sound");
            return false;
        }
        attributes = {ALC_FREQUENCY, AudioMixer::kSampleRate};
        if (settings_.deviceRefresh > 0) {
            attributes.insert(attributes.end(), {ALC_REFRESH, settings_.deviceRefresh});
        }
#ifdef TURNERY_HAS_ALEXT
        attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
#endif
    }
    // The list is made of key and value pairs, and OpenAL reads it up to this zero.
    attributes.push_back(0);
    al.context = alcCreateContext(al.device, attributes.data());
    if (!al.context || !alcMakeContextCurrent(al.context)) {
        Log::Warning("Audio: OpenAL refused a context on its device; the game plays without sound");
        return false;
    }
    if (!alIsExtensionPresent("AL_EXT_float32")) {
        Log::Warning("Audio: OpenAL cannot play float samples (AL_EXT_float32); no sound");
        return false;
    }
    // Clears any older error, so the check below speaks for alGenSources alone.
    alGetError();
    alGenSources(1, &al.source);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("Audio: OpenAL gave no source; the game plays without sound");
        return false;
    }
    // Tells the destructor that there is a source to delete; returns above this line leave it
    // false.
    al.hasSource = true;
    // A stereo stream played as it is: no panning, distance or virtual speakers.
    alSourcei(al.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(al.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(al.source, AL_ROLLOFF_FACTOR, 0.0f);
    if (alIsExtensionPresent("AL_SOFT_direct_channels")) {
        alSourcei(al.source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
#ifdef TURNERY_HAS_ALEXT
    if (alIsExtensionPresent("AL_SOFT_source_latency")) {
        al.sourceLatency =
            reinterpret_cast<LPALGETSOURCEDVSOFT>(alGetProcAddress("alGetSourcedvSOFT"));
    }
#endif
    if (alcIsExtensionPresent(al.device, "ALC_SOFT_pause_device")) {
        al.pause = reinterpret_cast<PauseDevice>(alcGetProcAddress(al.device, "alcDevicePauseSOFT"));
        al.resume =
            reinterpret_cast<PauseDevice>(alcGetProcAddress(al.device, "alcDeviceResumeSOFT"));
    }
    if (const ALCchar* name = alcGetString(al.device, ALC_DEVICE_SPECIFIER)) deviceName_ = name;
    return true;
}

// Also runs after a failed Open, so each handle is checked. The order matters: OpenAL refuses to
// delete buffers still attached to a source, so the source lets go of them first, and the context
// must be gone before its device is closed.
OpenAlOutput::~OpenAlOutput() {
    Handles& al = *al_;
    if (al.context) {
        alcMakeContextCurrent(al.context);
        if (al.hasSource) {
            alSourceStop(al.source);
            alSourcei(al.source, AL_BUFFER, 0);
            alDeleteSources(1, &al.source);
        }
        if (!al.buffers.empty()) {
            alDeleteBuffers(static_cast<ALsizei>(al.buffers.size()), al.buffers.data());
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(al.context);
    }
    if (al.device) alcCloseDevice(al.device);
}

void OpenAlOutput::Recycle() {
    Handles& al = *al_;
    ALint processed = 0;
    alGetSourcei(al.source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        // Buffers come off the queue oldest first, which is why the front entry of `frames` goes
        // with each one.
        alSourceUnqueueBuffers(al.source, 1, &buffer);
        al.free.push_back(buffer);
        if (!al.frames.empty()) al.frames.erase(al.frames.begin());
    }
}

void OpenAlOutput::QueueBlock(std::size_t frames) {
    Handles& al = *al_;
    block_.resize(frames * 2);
    mixer_.Mix(block_);
    ALuint buffer = 0;
    // Buffers are made only when none is free, so their number settles at the longest queue
    // reached.
    if (al.free.empty()) {
        alGenBuffers(1, &buffer);
        al.buffers.push_back(buffer);
    } else {
        buffer = al.free.back();
        al.free.pop_back();
    }
    // OpenAL copies the samples, so block_ can be overwritten by the next call.
    alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, block_.data(),
                 static_cast<ALsizei>(block_.size() * sizeof(float)), AudioMixer::kSampleRate);
    alSourceQueueBuffers(al.source, 1, &buffer);
    al.frames.push_back(frames);
}

void OpenAlOutput::Advance(double seconds) {
    alcMakeContextCurrent(al_->context);
    if (loopback_) {
        AdvanceLoopback(seconds);
    } else {
        AdvanceDevice(seconds);
    }
}

void OpenAlOutput::AdvanceDevice(double seconds) {
    Handles& al = *al_;
    // Played blocks must leave the count first, or the loop below would see a full queue. With 4
    // blocks wanted and 3 played, it mixes 3 new ones.
    Recycle();
    ALint state = AL_INITIAL;
    alGetSourcei(al.source, AL_SOURCE_STATE, &state);
    while (al.frames.size() < static_cast<std::size_t>(settings_.queuedBlocks)) {
        QueueBlock(static_cast<std::size_t>(settings_.blockFrames));
    }
    if (state != AL_PLAYING) {
        // Stopped: the queue ran dry; it now holds fresh sound. In a frame no longer than the
        // queue the device takes bigger bites than the queue holds: queue one block more.
        if (state == AL_STOPPED) {
            ++restarts_;
            // Four blocks of 240 frames at 48 kHz last 20 ms. Running dry in a 16 ms frame adds a
            // block, while a 50 ms stall does not. The refill above is already done, so the longer
            // queue takes effect at the next Advance.
            const double queued = static_cast<double>(settings_.queuedBlocks * settings_.blockFrames) /
                                  AudioMixer::kSampleRate;
            if (seconds <= queued && settings_.queuedBlocks < kMaxQueuedBlocks) {
                ++settings_.queuedBlocks;
            }
        }
        // Queueing alone does not start a source. The very first start also comes through here,
        // but is not counted as a restart.
        alSourcePlay(al.source);
    }
}

void OpenAlOutput::AdvanceLoopback(double seconds) {
    Handles& al = *al_;
    // Written this way round so that NaN returns too, before it can spoil pendingFrames_ for good.
    if (!(seconds > 0.0)) return;
    // At 48 kHz, 0.0101 s is 484.8 frames: 484 are rendered now and 0.8 is kept, so an equal
    // second call reaches 485.6 and renders 485.
    pendingFrames_ += seconds * AudioMixer::kSampleRate;
    const auto frames = static_cast<std::size_t>(std::floor(pendingFrames_));
    pendingFrames_ -= static_cast<double>(frames);
    if (frames == 0) return;
    for (std::size_t done = 0; done < frames;) {
        // 12000 frames are queued as 4800, 4800 and 2400.
        const std::size_t n = std::min(kMaxLoopbackBuffer, frames - done);
        QueueBlock(n);
        done += n;
    }
    ALint state = AL_INITIAL;
    alGetSourcei(al.source, AL_SOURCE_STATE, &state);
    // A source that has played out its queue has stopped and must be started again, after the new
    // buffers are queued and before the render call asks for sound.
    if (state != AL_PLAYING) alSourcePlay(al.source);
    rendered_buffer_.assign(frames * 2, 0.0f);
#ifdef TURNERY_HAS_ALEXT
    al.render(al.device, rendered_buffer_.data(), static_cast<ALCsizei>(frames));
#endif
    rendered_ += frames;
    Recycle();
    // The sink sees a buffer that the next rendering overwrites, so it must copy whatever it wants
    // to keep.
    if (sink_) sink_(rendered_buffer_);
}

void OpenAlOutput::Pause() {
    // Does nothing where the device lacks the pause extension; Resume is the same.
    if (al_->pause) al_->pause(al_->device);
}

void OpenAlOutput::Resume() {
    if (al_->resume) al_->resume(al_->device);
}

double OpenAlOutput::QueuedSeconds() const {
    const Handles& al = *al_;
    double queued = 0.0;
    for (std::size_t f : al.frames) queued += static_cast<double>(f);
    ALint offset = 0;
    alGetSourcei(al.source, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the start of the queue, including played buffers not yet recycled, as
    // `frames` does. Four blocks of 240 with an offset of 300 leave 660 frames, or 13.75 ms at 48
    // kHz.
    queued -= offset;
    double deviceLatency = 0.0;
#ifdef TURNERY_HAS_ALEXT
    if (al.sourceLatency) {
        ALdouble values[2] = {0.0, 0.0};
        al.sourceLatency(al.source, AL_SEC_OFFSET_LATENCY_SOFT, values);
        // The first value is the source's offset, the second the latency in seconds.
        deviceLatency = values[1];
    }
#endif
    return std::max(0.0, queued) / AudioMixer::kSampleRate + deviceLatency;
}

}  // namespace turnery
