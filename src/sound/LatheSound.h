#pragma once
// LatheSound: the lathe's voices (motor hum, the chisel's scrape, chips pattering), driven by
// what the lathe does each frame.
//
//   LatheSound lathe(mixer, bank);
//   lathe.Update({.spinDegreesPerSecond = 1200, .removedArea = a, .surfaceSpeed = v}, dt);
//
// The hum's pitch follows the spin speed (SoundBank::HumFrequencyFor), gliding there in about
// a third of a second, so it rises as a level starts and falls between states; it is silent
// without spin. The scrape's loudness follows the material removed that frame (area per
// second, saturating so a ring cut loose does not blast) and its brightness the surface speed
// at the contact; with nothing removed it is silent. The chips patter while it cuts.

#include "platform/audio/AudioMixer.h"
#include "sound/SoundBank.h"

namespace turnery {

class LatheSound {
  public:
    struct Reading {
        /// The piece's spin, degrees per second (0: no piece on the lathe).
        float spinDegreesPerSecond = 0.0f;
        /// Profile area the chisel took away this frame, scene units².
        float removedArea = 0.0f;
        /// Speed of the wood under the chisel, scene units per second.
        float surfaceSpeed = 0.0f;
    };

    /// The hum's level at full speed (about −10 dBFS), the scrape's ceiling (about −6 dBFS).
    static constexpr float kHumVolume = 0.3f;
    static constexpr float kScrapeVolume = 0.5f;
    static constexpr float kChipsVolume = 0.18f;
    /// Removal rate (scene units² per second) at which the scrape reaches 63 % of its ceiling.
    static constexpr float kScrapeAreaRate = 0.02f;
    /// Surface speed (scene units per second) at which the scrape is at its brightest.
    static constexpr float kBrightSurfaceSpeed = 12.0f;
    /// Time the hum's speed takes to move 63 % of the way to the piece's, seconds.
    static constexpr float kGlideSeconds = 0.3f;

    LatheSound(AudioMixer& mixer, const SoundBank& bank);
    ~LatheSound();
    LatheSound(const LatheSound&) = delete;
    LatheSound& operator=(const LatheSound&) = delete;

    void Update(const Reading& reading, float dt);
    /// Silences every lathe voice (no piece on the lathe).
    void Silence();

    /// The scrape of the chisel, for meters and tests.
    VoiceHandle CuttingVoice() const { return scrape_; }
    VoiceHandle HumVoice() const { return hum_; }
    /// Whether the last Update removed material.
    bool Cutting() const { return cutting_; }
    /// The scrape's volume for a removal rate, 0 … kScrapeVolume.
    static float ScrapeVolumeFor(float areaPerSecond);

  private:
    AudioMixer& mixer_;
    VoiceHandle hum_, scrape_, chips_;
    float glidedSpeed_ = 0.0f;
    bool cutting_ = false;
};

}  // namespace turnery
