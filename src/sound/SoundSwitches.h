#pragma once
// SoundSwitches: the player's Music, Sound and Vibration switches, kept in the preferences
// store as booleans ("Music", "Sound" and "Vibration", each with StoredBool's suffix). A
// switch that was never set is on.
//
//   SoundSwitches::Set(SoundSwitches::kSound, false);
//   SoundSwitches::ApplyTo(mixer);       // the effects bus goes quiet at once

#include <string_view>

namespace turnery {

class AudioMixer;

class SoundSwitches {
  public:
    static constexpr std::string_view kMusic = "Music";
    static constexpr std::string_view kSound = "Sound";
    static constexpr std::string_view kVibration = "Vibration";

    /// Whether the switch is on; a missing key is on.
    static bool IsOn(std::string_view key);
    static void Set(std::string_view key, bool on);
    /// Sets the mixer's buses to the switches: music by Music, effects by Sound.
    static void ApplyTo(AudioMixer& mixer);
};

}  // namespace turnery
