// The Music and Sound switches: a missing switch is on; off silences its bus at once; both are
// kept in the preferences store and hold across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/PreferencesStore.h"
#include "progress/StoredBool.h"
#include "sound/SoundSwitches.h"

namespace turnery {
namespace {

void FreshDataFolder(const char* name) {
    const std::filesystem::path folder = std::filesystem::path(PersistentData::Folder()) / name;
    PreferencesStore::Close();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    setenv("TURNERY_DATA_DIR", folder.c_str(), 1);
}

/// What a fresh start of the game hears from one music voice and one effect voice, each a
/// constant at 0.25, with the stored switches applied.
struct Heard {
    float music, effects;
};

Heard HearAfterStart() {
    AudioMixer mixer;
    SoundSwitches::ApplyTo(mixer);
    auto output = OpenAlOutput::OpenLoopback(mixer);
    if (!output) return {-1.0f, -1.0f};
    auto constant = std::make_shared<AudioClip>();
    constant->samples.assign(48000, 0.25f);
    mixer.Play(constant, {.bus = AudioBus::Music, .pan = -1.0f, .loop = true});   // left
    mixer.Play(constant, {.bus = AudioBus::Effects, .pan = 1.0f, .loop = true});  // right
    std::vector<float> s;
    output->SetSink([&](std::span<const float> b) { s.assign(b.begin(), b.end()); });
    output->Advance(0.05);
    // The last frames, past the start ramp: left is the music, right the effects.
    return {s[s.size() - 2] / std::sqrt(2.0f), s[s.size() - 1] / std::sqrt(2.0f)};
}

TEST(SoundSwitches, MissingSwitchesAreOn) {
    FreshDataFolder("SwitchesMissing");
    EXPECT_FALSE(StoredBool::HasBoolKey("Music"));
    EXPECT_TRUE(SoundSwitches::IsOn(SoundSwitches::kMusic));
    EXPECT_TRUE(SoundSwitches::IsOn(SoundSwitches::kSound));
    EXPECT_TRUE(SoundSwitches::IsOn(SoundSwitches::kVibration));
    const Heard heard = HearAfterStart();
    EXPECT_NEAR(heard.music, 0.25f, 1e-4f);
    EXPECT_NEAR(heard.effects, 0.25f, 1e-4f);
}

TEST(SoundSwitches, EachSwitchSilencesItsOwnSoundAndHoldsAcrossARestart) {
    struct Case {
        bool music, sound;
    };
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << ", sound " << c.sound);
        FreshDataFolder("Switches");
        SoundSwitches::Set(SoundSwitches::kMusic, c.music);
        SoundSwitches::Set(SoundSwitches::kSound, c.sound);
        // Stored as the menu stores booleans.
        EXPECT_EQ(PreferencesStore::Shared().GetInt("Music_bool"), c.music ? 1 : 0);
        EXPECT_EQ(PreferencesStore::Shared().GetInt("Sound_bool"), c.sound ? 1 : 0);
        PreferencesStore::Close();  // the game ends; the next start reads the file again
        const Heard heard = HearAfterStart();
        EXPECT_NEAR(heard.music, c.music ? 0.25f : 0.0f, 1e-4f);
        EXPECT_NEAR(heard.effects, c.sound ? 0.25f : 0.0f, 1e-4f);
    }
}

TEST(SoundSwitches, TurningASwitchSetsItsBusAtOnce) {
    FreshDataFolder("SwitchesLive");
    AudioMixer mixer;
    SoundSwitches::ApplyTo(mixer);
    EXPECT_FLOAT_EQ(mixer.BusVolume(AudioBus::Effects), 1.0f);
    SoundSwitches::Set(SoundSwitches::kSound, false);
    SoundSwitches::ApplyTo(mixer);
    EXPECT_FLOAT_EQ(mixer.BusVolume(AudioBus::Effects), 0.0f);
    EXPECT_FLOAT_EQ(mixer.BusVolume(AudioBus::Music), 1.0f);
}

}  // namespace
}  // namespace turnery
