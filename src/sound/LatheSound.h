#pragma once
// LatheSound: the lathe's voices (motor hum, the chisel's scrape, chips pattering), driven by
// what the lathe does each frame.
//
//   LatheSound lathe(mixer, bank);
//   lathe.Update({.spinDegreesPerSecond = 1200, .contact = true, .removedShare = 0.001f,
//                 .surfaceSpeedShare = 0.6f}, dt);
//
// The hum's pitch follows the spin speed (SoundBank::HumFrequencyFor), gliding there in about
// a third of a second, so it rises as a level starts and falls between states; it is silent
// without spin. While the chisel is in the wood the scrape sounds: a quiet rub where it takes
// nothing away, louder with the material removed that frame (per second, saturating, so a ring
// cut loose does not blast), brighter with the surface speed at the contact; with no contact
// it is silent. The chips patter while it cuts. A harder wood sounds higher: the scrape and
// the chips play faster by the wood's hardness (SetWoodHardness), from their own pitch for the
// softest wood up to a fifth higher for the hardest.

#include "platform/audio/AudioMixer.h"
#include "sound/SoundBank.h"

namespace turnery {

class LatheSound {
  public:
    struct Reading {
        /// The piece's spin, degrees per second (0: no piece on the lathe).
        float spinDegreesPerSecond = 0.0f;
        /// Whether the chisel cut into the wood this frame (also where it took nothing away).
        bool contact = false;
        /// Profile area the chisel took away this frame, as a share of the blank's.
        float removedShare = 0.0f;
        /// Speed of the wood under the chisel, as a share of the fastest (the blank's rim at
        /// the carving speed), 0 … 1.
        float surfaceSpeedShare = 0.0f;
    };

    /// The hum's level at full speed (about −10 dBFS), the scrape's ceiling (about −6 dBFS).
    static constexpr float kHumVolume = 0.3f;
    static constexpr float kScrapeVolume = 0.5f;
    static constexpr float kChipsVolume = 0.18f;
    /// The rub of a chisel that touches but takes nothing away (about −22 dBFS).
    static constexpr float kContactVolume = 0.08f;
    /// Removal rate (share of the blank a second) at which the scrape has risen 63 % of the
    /// way from the rub to its ceiling; a steady cut of the game takes about 0.05 a second.
    static constexpr float kScrapeShareRate = 0.15f;
    /// Time the hum's speed takes to move 63 % of the way to the piece's, seconds.
    static constexpr float kGlideSeconds = 0.3f;
    /// The scrape's and the chips' pitch in the hardest wood (hardness 1): a fifth above the
    /// softest wood's (hardness 0), which plays them as made.
    static constexpr float kHardestWoodPitch = 1.4983071f;  // 2^(7/12)

    LatheSound(AudioMixer& mixer, const SoundBank& bank);
    ~LatheSound();
    LatheSound(const LatheSound&) = delete;
    LatheSound& operator=(const LatheSound&) = delete;

    void Update(const Reading& reading, float dt);
    /// Silences every lathe voice (no piece on the lathe).
    void Silence();
    /// Tunes the scrape and the chips to the wood on the lathe: hardness 0 (the softest) … 1
    /// (the hardest); outside that range, or not a number, it is clamped (NaN as 0).
    void SetWoodHardness(float hardness);
    /// The scrape's and the chips' pitch now, 1 … kHardestWoodPitch.
    float WoodPitch() const { return woodPitch_; }
    /// The pitch for a hardness: rising evenly in semitones, 1 at 0 and kHardestWoodPitch at 1,
    /// clamped as SetWoodHardness does.
    static float WoodPitchFor(float hardness);

    /// The scrape of the chisel, for meters and tests.
    VoiceHandle CuttingVoice() const { return scrape_; }
    VoiceHandle HumVoice() const { return hum_; }
    /// Whether the chisel was in the wood at the last Update.
    bool Cutting() const { return cutting_; }
    /// The scrape's volume for a contact and a removal rate (share of the blank a second),
    /// 0 without contact, else kContactVolume … kScrapeVolume.
    static float ScrapeVolumeFor(bool contact, float sharePerSecond);

  private:
    AudioMixer& mixer_;
    VoiceHandle hum_, scrape_, chips_;
    float glidedSpeed_ = 0.0f;
    float woodPitch_ = 1.0f;
    bool cutting_ = false;
};

}  // namespace turnery
