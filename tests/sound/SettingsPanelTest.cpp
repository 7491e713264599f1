// The home screen's settings by touch: the gear in the top corner opens the panel, the Music and
// Sound switches start on, a tap turns one off and the mix follows in that frame, Done closes the
// panel, and after a restart the switches and the mix are as the player left them. The
// Vibration switch shows only where the device can vibrate.
#include <gtest/gtest.h>

#include <memory>

#include "game/PlaySceneFixture.h"
#include "home/SettingsPanel.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/Vibration.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuild.h"
#include "sound/GameSounds.h"
#include "sound/SoundSwitches.h"

namespace turnery {
namespace {

class SettingsPanelTest : public testing::PlaySceneTest {
  protected:
    int FirstScene() const override { return GameScenes::kHome; }
    void OnEngineMade() override {
        mixer = std::make_unique<AudioMixer>();
        GameSounds::Install(*engine, *mixer);
    }
    void TearDown() override {
        testing::PlaySceneTest::TearDown();
        mixer.reset();
        Vibration::Install({});
    }

    void TapAt(const ScreenRect& r) {
        ASSERT_GT(r.size.x, 0.0f);
        const Vector2 centre = r.min + 0.5f * r.size;
        Frame({Touch{0, centre, TouchPhase::Began}});
        Frame({Touch{0, centre, TouchPhase::Ended}});
    }
    const SettingsPanel::Parts& Settings() const { return home->settings; }
    /// The game ends and starts again (a new engine, a new mixer).
    void Restart() {
        Stop();
        Start();
        Frame();
    }

    std::unique_ptr<AudioMixer> mixer;
};

TEST_F(SettingsPanelTest, TheGearOpensSwitchesThatTakeEffectAtOnceAndLastAcrossARestart) {
    Frame();
    ASSERT_NE(Settings().gear, nullptr);
    // A touch target of at least 140 reference pixels, 40 from the edges (the screen is a
    // quarter of the reference size).
    const ScreenRect gear = Settings().gear->TouchRect();
    EXPECT_GE(gear.size.x, 140.0f * kWidth / 1080.0f - 0.5f);
    EXPECT_GE(gear.size.y, 140.0f * kWidth / 1080.0f - 0.5f);
    EXPECT_GE(kWidth - (gear.min.x + gear.size.x), 40.0f * kWidth / 1080.0f - 0.5f);
    EXPECT_GE(kHeight - (gear.min.y + gear.size.y), 40.0f * kWidth / 1080.0f - 0.5f);
    EXPECT_GT(gear.min.x, kWidth / 2.0f);  // the right-hand corner
    EXPECT_GT(gear.min.y, kHeight * 0.8f);  // the top

    EXPECT_FALSE(Settings().panel->ActiveSelf());
    TapAt(gear);
    ASSERT_TRUE(Settings().panel->IsActive());
    EXPECT_TRUE(Settings().music->IsOn());
    EXPECT_TRUE(Settings().sound->IsOn());
    EXPECT_EQ(Settings().vibration, nullptr);  // the desktop cannot vibrate

    TapAt(ui::RectOf(Settings().sound->gameObject()).Rect());
    EXPECT_FALSE(Settings().sound->IsOn());
    EXPECT_FALSE(SoundSwitches::IsOn(SoundSwitches::kSound));
    EXPECT_FLOAT_EQ(mixer->BusVolume(AudioBus::Effects), 0.0f);
    EXPECT_FLOAT_EQ(mixer->BusVolume(AudioBus::Music), 1.0f);
    TapAt(ui::RectOf(Settings().music->gameObject()).Rect());
    EXPECT_FALSE(SoundSwitches::IsOn(SoundSwitches::kMusic));
    EXPECT_FLOAT_EQ(mixer->BusVolume(AudioBus::Music), 0.0f);
    TapAt(ui::RectOf(Settings().music->gameObject()).Rect());
    EXPECT_TRUE(SoundSwitches::IsOn(SoundSwitches::kMusic));
    EXPECT_FLOAT_EQ(mixer->BusVolume(AudioBus::Music), 1.0f);

    TapAt(Settings().done->TouchRect());
    EXPECT_FALSE(Settings().panel->ActiveSelf());

    // The game starts again: the sound stays off, the music on, and the panel shows it.
    PreferencesStore::Close();
    Restart();
    EXPECT_FLOAT_EQ(mixer->BusVolume(AudioBus::Effects), 0.0f);
    EXPECT_FLOAT_EQ(mixer->BusVolume(AudioBus::Music), 1.0f);
    EXPECT_FALSE(Settings().sound->IsOn());
    EXPECT_TRUE(Settings().music->IsOn());
}

TEST_F(SettingsPanelTest, ATapBesideThePanelClosesIt) {
    Frame();
    TapAt(Settings().gear->TouchRect());
    ASSERT_TRUE(Settings().panel->ActiveSelf());
    TapAt(ScreenRect{Vector2(2.0f, 2.0f), Vector2(6.0f, 6.0f)});
    EXPECT_FALSE(Settings().panel->ActiveSelf());
}

TEST_F(SettingsPanelTest, AVibrationSwitchShowsWhereTheDeviceCanVibrate) {
    int pulses = 0;
    Vibration::Install([&](int) { ++pulses; });
    Restart();
    ASSERT_NE(Settings().vibration, nullptr);
    EXPECT_TRUE(Settings().vibration->IsOn());
    // A press pulses while the switch is on, and not once it is off.
    TapAt(Settings().gear->TouchRect());
    EXPECT_EQ(pulses, 1);
    TapAt(ui::RectOf(Settings().vibration->gameObject()).Rect());
    EXPECT_FALSE(SoundSwitches::IsOn(SoundSwitches::kVibration));
    TapAt(Settings().done->TouchRect());
    EXPECT_EQ(pulses, 1);
}

}  // namespace
}  // namespace turnery
