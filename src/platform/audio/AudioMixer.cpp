/*
 * Each Mix call renders the busy voices into one scratch buffer per bus, sums the buses into the
 * caller's block under their ramped gains and passes the sum through the limiter. Setters only
 * start ramps; the values move one step per frame while Mix runs. A slot counts as busy while its
 * clip pointer is set, and Find checks that pointer and the generation before a handle reaches a
 * voice. Play fills a slot, MixVoice reports the voice's end, and Mix then drops the clip, which
 * frees the slot.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace turnery {

namespace {

/// The one-pole low-pass coefficient for a brightness of 0 … 1: cut-off 150 Hz · (16000/150)^b.
float LowpassCoefficient(float brightness) {
    // The cut-off is spaced evenly in octaves: a brightness of 0.5 gives 150 · √(16000/150), about
    // 1549 Hz.
    const float b = std::clamp(brightness, 0.0f, 1.0f);
    const float cutoff = 150.0f * std::pow(16000.0f / 150.0f, b);
    return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff /
                           static_cast<float>(AudioMixer::kSampleRate));
}

}  // namespace

void AudioMixer::Ramp::Set(float to, int frames) {
    // Only a ramp at rest on this target is left alone; the same target given mid-ramp starts a
    // full-length ramp from the value reached. `frames` must be above 0, as it divides below.
    if (to == target && remaining == 0 && value == to) return;
    target = to;
    remaining = frames;
    step = (target - value) / static_cast<float>(frames);
}

void AudioMixer::Ramp::Jump(float to) {
    value = target = to;
    step = 0.0f;
    remaining = 0;
}

float AudioMixer::Ramp::Next() {
    if (remaining > 0) {
        --remaining;
        // The last step lands exactly on the target, so rounding in the added steps leaves no
        // residue and Set's equality test holds.
        value = remaining == 0 ? target : value + step;
    }
    return value;
}

AudioMixer::AudioMixer(int maxVoices)
    : voices_(static_cast<std::size_t>(std::max(1, maxVoices))),
      limiter_(kSampleRate),
      rampFrames_(std::max(1, static_cast<int>(kRampSeconds * kSampleRate))) {
    // Ramps start at 0, so without this both buses would be silent.
    for (Ramp& bus : buses_) bus.Jump(1.0f);
}

AudioMixer::Voice* AudioMixer::Find(VoiceHandle voice) {
    if (voice.slot >= voices_.size()) return nullptr;
    Voice& v = voices_[voice.slot];
    // A reused slot has a higher generation: a handle with generation 5 finds nothing once the
    // slot plays generation 6.
    return v.clip && v.generation == voice.generation ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceHandle voice) const {
    return const_cast<AudioMixer*>(this)->Find(voice);
}

std::uint32_t AudioMixer::FreeSlot() {
    for (std::uint32_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].clip) return i;
    }
    // Every slot is busy: take the quietest one-shot, so a burst of clicks never silences a
    // loop such as the lathe's hum.
    std::uint32_t quietest = UINT32_MAX;
    // This compares the volume reached so far, not the target, so a voice well into its fade-out
    // goes early. If every slot loops, UINT32_MAX comes back and Play gives up.
    for (std::uint32_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].loop) continue;
        if (quietest == UINT32_MAX || voices_[i].volume.value < voices_[quietest].volume.value) {
            quietest = i;
        }
    }
    return quietest;
}

VoiceHandle AudioMixer::Play(std::shared_ptr<const AudioClip> clip,
                             const VoiceSettings& settings) {
    if (!clip || clip->samples.empty()) return {};
    const std::uint32_t slot = FreeSlot();
    if (slot == UINT32_MAX) return {};
    Voice& v = voices_[slot];
    // Read before the reset below wipes it; counting on from the old value is what makes earlier
    // handles to this slot stale.
    const std::uint32_t generation = v.generation + 1;
    v = Voice{};
    v.clip = std::move(clip);
    v.generation = generation;
    v.bus = settings.bus;
    v.loop = settings.loop;
    // A voice starts with its volume ramped up from silence, so even its first sample is soft.
    v.volume.Jump(0.0f);
    v.volume.Set(std::max(0.0f, settings.volume), rampFrames_);
    // Pitch and filter may jump because the voice is still silent here.
    v.pitch.Jump(std::max(0.0f, settings.pitch));
    v.filter.Jump(LowpassCoefficient(settings.brightness));
    const float pan = std::clamp(settings.pan, -1.0f, 1.0f);
    // Pan −1 … 1 becomes an angle of 0 … π/2. The centre gives π/4, where cosine and sine are both
    // 0.707, or 1 after scaling; full right gives about 0 and 1.414.
    const float angle = (pan + 1.0f) * 0.25f * std::numbers::pi_v<float>;
    // Constant power, scaled so that the centre keeps unit gain on each side.
    v.panLeft = std::cos(angle) * std::numbers::sqrt2_v<float>;
    v.panRight = std::sin(angle) * std::numbers::sqrt2_v<float>;
    return {slot, generation};
}

void AudioMixer::Stop(VoiceHandle voice) {
    if (Voice* v = Find(voice)) {
        v->stopping = true;
        v->volume.Set(0.0f, rampFrames_);
    }
}

void AudioMixer::SetVolume(VoiceHandle voice, float volume) {
    // A stopping voice ends when its volume ramp runs out, so a new target here would cut it off
    // at that volume instead of at silence.
    if (Voice* v = Find(voice); v && !v->stopping) v->volume.Set(std::max(0.0f, volume), rampFrames_);
}

void AudioMixer::SetPitch(VoiceHandle voice, float pitch) {
    if (Voice* v = Find(voice)) v->pitch.Set(std::max(0.0f, pitch), rampFrames_);
}

void AudioMixer::SetBrightness(VoiceHandle voice, float brightness) {
    if (Voice* v = Find(voice)) v->filter.Set(LowpassCoefficient(brightness), rampFrames_);
}

bool AudioMixer::IsPlaying(VoiceHandle voice) const { return Find(voice) != nullptr; }

float AudioMixer::LastPeak(VoiceHandle voice, bool afterRamp) const {
    const Voice* v = Find(voice);
    if (!v) return 0.0f;
    return afterRamp ? v->peakAfterRamp : v->peak;
}

void AudioMixer::SetBusVolume(AudioBus bus, float volume) {
    buses_[Index(bus)].Set(std::max(0.0f, volume), rampFrames_);
}

int AudioMixer::ActiveVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& v) { return v.clip != nullptr; }));
}

bool AudioMixer::MixVoice(Voice& v, std::span<float> bus, std::size_t frames) {
    const std::vector<float>& samples = v.clip->samples;
    const double length = static_cast<double>(samples.size());
    v.peak = v.peakAfterRamp = 0.0f;
    const std::size_t settle = static_cast<std::size_t>(rampFrames_);
    for (std::size_t i = 0; i < frames; ++i) {
        if (v.position >= length) {
            if (!v.loop) return false;
            // A high pitch can step past the end by more than a whole clip, which fmod handles in
            // one go and keeps the fraction.
            v.position = std::fmod(v.position, length);
        }
        const std::size_t at = static_cast<std::size_t>(v.position);
        const float fraction = static_cast<float>(v.position - static_cast<double>(at));
        std::size_t next = at + 1;
        // The last sample blends into the first in a loop and is held in a one-shot. Elsewhere
        // position 2.25 gives 0.75 of sample 2 plus 0.25 of sample 3.
        if (next >= samples.size()) next = v.loop ? 0 : at;
        const float raw = samples[at] + (samples[next] - samples[at]) * fraction;
        v.lowpass += (raw - v.lowpass) * v.filter.Next();
        const float out = v.lowpass * v.volume.Next();
        const float magnitude = std::fabs(out);
        v.peak = std::max(v.peak, magnitude);
        if (i >= settle) v.peakAfterRamp = std::max(v.peakAfterRamp, magnitude);
        bus[2 * i] += out * v.panLeft;
        bus[2 * i + 1] += out * v.panRight;
        v.position += static_cast<double>(v.pitch.Next());
        // Tested after the frame is written, so the fade's last frame, at volume 0, is part of the
        // output. A voice already at 0 when stopped ends after one frame.
        if (v.stopping && v.volume.remaining == 0) return false;
    }
    return true;
}

void AudioMixer::Mix(std::span<float> stereo) {
    const std::size_t frames = stereo.size() / 2;
    for (std::vector<float>& scratch : busScratch_) scratch.assign(frames * 2, 0.0f);
    for (Voice& v : voices_) {
        if (!v.clip) continue;
        if (!MixVoice(v, busScratch_[Index(v.bus)], frames)) {
            v.clip.reset();  // ended: the handle goes stale
        }
    }
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    for (std::size_t b = 0; b < buses_.size(); ++b) {
        const std::vector<float>& scratch = busScratch_[b];
        for (std::size_t i = 0; i < frames; ++i) {
            // Taken once per frame so both channels share a gain, and also when the bus is silent,
            // so its ramp keeps time.
            const float gain = buses_[b].Next();
            stereo[2 * i] += scratch[2 * i] * gain;
            stereo[2 * i + 1] += scratch[2 * i + 1] * gain;
        }
    }
    limiter_.Process(stereo.first(frames * 2));
}

}  // namespace turnery
