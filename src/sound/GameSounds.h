#pragma once
// GameSounds: plays the game's sounds by following the play flow and the interface.
//
//   GameSounds::Install(engine, mixer);   // once; the object stays across scene loads
//
// It only watches: the play flow's announced events (the verdict, money), which state is
// current and how the workpiece turns and loses wood, which buttons are held, the level
// menu's page and padlocks. Every frame, after the updates (OnLateFrame), it turns that into
// voices on the mixer:
//   lathe        hum by the piece's spin; scrape and chips by the area removed, pitched by the
//                wood's hardness (LatheSound)
//   ring loose   a knock for every piece that flies off
//   painting     a hiss while a colour stroke lays paint; a stamp for each decal
//   interface    a click on a press or a switch's flip; ticks as the accuracy counts up; a chime for a pass, a
//                low tone for a fail; coins when the money rises; a swish when a menu page
//                turns; a pop when a padlock opens
//   music        the calm loop on the home screen and the level menu, quieter in play and
//                ducked further while the chisel cuts
// The music, the longest clip by far, is made on a worker thread from creation on, so the first
// frame does not wait for it; it starts on the second frame, whole (that frame waits for it if
// the worker is still at it), so every run hears it from the same sample on.
// The Music and Sound switches set the buses (SoundSwitches), read at creation and by
// ReadSwitches after the settings change them. With the Vibration switch on, the chisel's first
// bite and a press ask for a pulse (Vibration).

#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "events/GUIEventCallback.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "sound/LatheSound.h"
#include "sound/SoundBank.h"

namespace turnery {

class Engine;

class GameSounds : public Component {
  public:
    /// The mix the sounds go to. Authored; required.
    AudioMixer* mixer = nullptr;

    /// Levels of the one-shots and the music, linear.
    static constexpr float kClickVolume = 0.35f;
    static constexpr float kMusicVolume = 0.1f;        // about −20 dBFS
    static constexpr float kMusicInPlayVolume = 0.05f;
    static constexpr float kMusicDuckedVolume = 0.025f;

    /// Makes the object "GameSounds" kept across scene loads, with this component on it.
    static GameSounds& Install(Engine& engine, AudioMixer& mixer);

    /// Sets the buses from the stored switches again.
    void ReadSwitches();
    /// Tunes the lathe to the wood on it, 0 (the softest) … 1 (the hardest): a harder wood's
    /// scrape sounds higher (LatheSound::SetWoodHardness). Kept until set again; 0 at first.
    void SetWoodHardness(float hardness);
    /// The lathe's voices (waiting for the effects if they are still being made).
    const LatheSound* Lathe();
    /// Whether the chisel cut into the workpiece this frame (its profile was clipped).
    bool CutThisFrame() const { return cutThisFrame_; }
    /// The last frame's removed area, scene units².
    float RemovedArea() const { return removedArea_; }
    /// The piece's measured spin in the last frame, degrees per second.
    float Spin() const { return spin_; }
    /// The clips the sounds are made of, waiting for the effects and the music if they are
    /// still being made.
    const SoundBank& Bank();
    /// How often a one-shot clip of Bank() has been started so far.
    int TimesPlayed(const SoundBank::Clip& clip) const;
    /// Frames in which a colour stroke laid paint (and the hiss sounded).
    int PaintingFrames() const { return paintingFrames_; }

  protected:
    void OnCreate() override;
    void OnLateFrame() override;
    void OnDestroy() override;

  private:
    void OnPassed(const GUIEventPayload& payload);
    void OnFailed(const GUIEventPayload& payload);
    void OnMoney(const GUIEventPayload& payload);
    void Play(const SoundBank::Clip& clip, float volume, float pitch = 1.0f);
    void Pulse();
    void FollowLathe(float dt);
    void FollowPainting();
    void FollowInterface();
    void FollowMenu();
    void FollowMusic();

    /// Takes the music from the worker, waiting for it if need be (once).
    void TakeMusic();
    /// Takes the effects from their worker, waiting for them if need be, and starts the voices
    /// made of them (the lathe's and the paint's hiss), once. Every use of an effect comes
    /// after it, so no clip is played half made.
    void TakeEffects();

    // The clips are the workers' until they are taken.
    SoundBank bank_;
    std::future<SoundBank::Clip> musicMaking_;
    std::future<SoundBank> effectsMaking_;
    int lateFrames_ = 0;
    std::unique_ptr<LatheSound> lathe_;
    VoiceHandle music_;
    VoiceHandle hiss_;
    // What the last frame saw, to tell this frame's changes.
    float lastArea_ = -1.0f;
    std::shared_ptr<int> changes_ = std::make_shared<int>(0);
    std::uint64_t lastWorkpiece_ = 0;
    Quaternion lastRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool hadAngle_ = false;
    float woodHardness_ = 0.0f;
    float spin_ = 0.0f;
    float removedArea_ = 0.0f;
    bool cutThisFrame_ = false;
    bool wasCutting_ = false;
    std::set<std::uint64_t> knownPieces_;
    std::set<std::uint64_t> heldButtons_;
    std::map<std::uint64_t, bool> switches_;
    std::set<std::uint64_t> knownLocks_;
    std::string lastPercent_;
    int lastMoney_ = -1;
    int lastPage_ = -1;
    std::map<const AudioClip*, int> played_;
    int paintingFrames_ = 0;
};

}  // namespace turnery
