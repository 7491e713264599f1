/*
 * Drives three looping voices, hum, scrape and chips, which start silent at construction and run
 * until destruction. Update reshapes them from one reading per frame through volume, pitch and
 * brightness, and Silence mutes them and forgets the glided speed. Wood hardness changes the pitch
 * of scrape and chips separately from Update.
 */
#include "sound/LatheSound.h"

#include <algorithm>
#include <cmath>

namespace turnery {

LatheSound::LatheSound(AudioMixer& mixer, const SoundBank& bank) : mixer_(mixer) {
    hum_ = mixer_.Play(bank.hum, {.bus = AudioBus::Effects, .volume = 0.0f, .loop = true});
    scrape_ = mixer_.Play(bank.scrape, {.bus = AudioBus::Effects, .volume = 0.0f, .loop = true});
    chips_ = mixer_.Play(bank.chips, {.bus = AudioBus::Effects, .volume = 0.0f, .pan = 0.2f,
                                      .loop = true});
}

LatheSound::~LatheSound() {
    mixer_.Stop(hum_);
    mixer_.Stop(scrape_);
    mixer_.Stop(chips_);
}

// Contact alone gives kContactVolume; removing wood raises it towards kScrapeVolume without
// passing it. At a rate of kScrapeShareRate about 63% of the gap is covered.
float LatheSound::ScrapeVolumeFor(bool contact, float sharePerSecond) {
    if (!contact) return 0.0f;
    const float rate = std::max(0.0f, sharePerSecond);
    return kContactVolume + (kScrapeVolume - kContactVolume) * (1.0f - std::exp(-rate / kScrapeShareRate));
}

float LatheSound::WoodPitchFor(float hardness) {
    // NaN is caught first because clamp would let it through. Hardness 0 gives pitch 1, 0.5 the
    // square root of kHardestWoodPitch, and 1 the full value.
    const float h = std::isnan(hardness) ? 0.0f : std::clamp(hardness, 0.0f, 1.0f);
    return std::pow(kHardestWoodPitch, h);
}

void LatheSound::SetWoodHardness(float hardness) {
    woodPitch_ = WoodPitchFor(hardness);
    mixer_.SetPitch(scrape_, woodPitch_);
    mixer_.SetPitch(chips_, woodPitch_);
}

void LatheSound::Update(const Reading& reading, float dt) {
    const float target = std::max(0.0f, reading.spinDegreesPerSecond);
    if (dt > 0.0f) {
        // The exponential makes the glide independent of frame rate: two steps of dt / 2 land
        // where one of dt does.
        const float follow = 1.0f - std::exp(-dt / kGlideSeconds);
        glidedSpeed_ += (target - glidedSpeed_) * follow;
    }
    // The glide never reaches zero on its own: below a crawl the hum is off.
    const float speed = target == 0.0f && glidedSpeed_ < 1.0f ? 0.0f : glidedSpeed_;
    const float hz = SoundBank::HumFrequencyFor(std::max(speed, target > 0.0f ? 1.0f : 0.0f));
    if (hz > 0.0f) mixer_.SetPitch(hum_, hz / SoundBank::kHumFundamental);
    // Quieter when slow; below the slowest speed of play the motor is running down and fades.
    const float loudness = std::clamp(0.45f + 0.55f * (speed / 1200.0f), 0.0f, 1.0f) *
                           std::clamp(speed / 40.0f, 0.0f, 1.0f);
    mixer_.SetVolume(hum_, speed > 0.0f ? kHumVolume * loudness : 0.0f);

    const float rate = dt > 0.0f ? std::max(0.0f, reading.removedShare) / dt : 0.0f;
    cutting_ = reading.contact;
    const float volume = ScrapeVolumeFor(reading.contact, rate);
    mixer_.SetVolume(scrape_, volume);
    // Chips fly only where wood comes off.
    mixer_.SetVolume(chips_, cutting_ && rate > 0.0f ? kChipsVolume * volume / kScrapeVolume : 0.0f);
    const float brightness = std::clamp(reading.surfaceSpeedShare, 0.0f, 1.0f);
    mixer_.SetBrightness(scrape_, 0.4f + 0.6f * brightness);
}

void LatheSound::Silence() {
    glidedSpeed_ = 0.0f;
    cutting_ = false;
    mixer_.SetVolume(hum_, 0.0f);
    mixer_.SetVolume(scrape_, 0.0f);
    mixer_.SetVolume(chips_, 0.0f);
}

}  // namespace turnery
