#pragma once
// SettingsPanel: the home screen's gear and the settings it opens.
//
//   SettingsPanel::Build(engine, canvas);
//
// The gear sits in the top right corner (a 140 px touch target, 40 px in from the edges). A
// tap opens a panel over the dimmed screen with a switch for Music and one for Sound, and one
// for Vibration where the device can vibrate; "Done", or a tap beside the panel, closes it.
// Each switch writes its stored value at once (SoundSwitches) and the game's sound follows it
// in that frame.

#include "look/Look.h"
#include "platform/core/Math.h"

namespace turnery {

class Engine;
class GameObject;
namespace ui {
class Button;
class Toggle;
}

class SettingsPanel {
  public:
    /// Object names a player (or a test) looks for.
    static constexpr const char* kGearName = "SettingsGear";
    static constexpr const char* kPanelName = "Settings";
    static constexpr const char* kMusicName = "Settings/Music";
    static constexpr const char* kSoundName = "Settings/Sound";
    static constexpr const char* kVibrationName = "Settings/Vibration";
    static constexpr const char* kDoneName = "Settings/Done";
    /// The gear's size, reference pixels.
    static constexpr float kGearSize = look::kMinTouchSize;

    struct Parts {
        ui::Button* gear = nullptr;
        GameObject* panel = nullptr;
        ui::Toggle* music = nullptr;
        ui::Toggle* sound = nullptr;
        /// None where the device cannot vibrate.
        ui::Toggle* vibration = nullptr;
        ui::Button* done = nullptr;
    };

    /// Adds the gear and the (hidden) panel to the home screen's canvas.
    static Parts Build(Engine& engine, GameObject& canvas);
};

}  // namespace turnery
