/*
 * Stores on/off preferences by key through StoredBool and turns two of them into mixer bus
 * volumes, 1 or 0.
 */
#include "sound/SoundSwitches.h"

#include "platform/audio/AudioMixer.h"
#include "progress/StoredBool.h"

namespace turnery {

bool SoundSwitches::IsOn(std::string_view key) {
    return !StoredBool::HasBoolKey(key) || StoredBool::GetBool(key);
}

void SoundSwitches::Set(std::string_view key, bool on) { StoredBool::SetBool(key, on); }

// Set leaves the mixer alone, so a changed switch is heard only once this runs again.
void SoundSwitches::ApplyTo(AudioMixer& mixer) {
    mixer.SetBusVolume(AudioBus::Music, IsOn(kMusic) ? 1.0f : 0.0f);
    mixer.SetBusVolume(AudioBus::Effects, IsOn(kSound) ? 1.0f : 0.0f);
}

}  // namespace turnery
