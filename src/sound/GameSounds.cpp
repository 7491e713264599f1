/*
 * Compares the scene with what the previous frame saw and turns the differences into one-shot
 * clips and settings of looping voices; dispatcher events bring in passes, fails and money.
 * Effects and music are made by two workers and arrive through futures. TakeEffects must run
 * before any effect or lathe_ is used, so the event handlers and OnLateFrame start with it. The
 * Follow methods then run in a fixed order, with the music last because its level depends on what
 * the lathe was just told.
 */
#include "sound/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "carving/TurningController.h"
#include "events/GUIEventDispatcher.h"
#include "interface/EvaluatingPanel.h"
#include "levelmenu/LevelButton.h"
#include "levelmenu/LevelMenu.h"
#include "painting/Painter.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Vibration.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TouchUtility.h"
#include "platform/core/WorkerLaunch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "play/ColorPaintingState.h"
#include "play/DecalPaintingState.h"
#include "play/PlaySystem.h"
#include "play/TurningState.h"
#include "sound/SoundSwitches.h"

namespace turnery {

namespace {

// Index in the high half, generation in the low half, so ids that share an index but differ in
// generation stay distinct. Index 3 with generation 2 gives 0x0000000300000002.
std::uint64_t Key(ObjectId id) { return (std::uint64_t{id.index} << 32) | id.generation; }

/// The area between the profile's edge and the lathe axis, scene units².
float ProfileArea(const TurningController& controller) {
    const NativeArray<Vector2>& edge = controller.Edge();
    const std::size_t n = edge.Count();
    if (n < 2) return 0.0f;
    // The edge runs from the left end to the right one; closing along the axis (depth 0) makes
    // a polygon whose shoelace area is the profile's.
    double twice = 0.0;
    // Indices n and n + 1 are the two added corners on the axis, below the last and the first edge
    // point. An edge (0,2), (4,2) is closed by (4,0), (0,0); the cross products sum to -16, giving
    // an area of 8. The absolute value below makes the winding direction irrelevant.
    auto at = [&](std::size_t i) -> Vector2 {
        if (i < n) return edge[i];
        return i == n ? Vector2(edge[n - 1].x, 0.0f) : Vector2(edge[0].x, 0.0f);
    };
    for (std::size_t i = 0; i < n + 2; ++i) {
        const Vector2 a = at(i), b = at((i + 1) % (n + 2));
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(std::fabs(twice) * 0.5);
}

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

}  // namespace

GameSounds& GameSounds::Install(Engine& engine, AudioMixer& mixer) {
    // Created inactive because OnCreate throws without a mixer; the object is activated only after
    // the mixer is set.
    GameObject& object = engine.CreateObject("GameSounds", false);
    object.SetKeepAcrossLoads(true);
    auto& sounds = object.AddComponent<GameSounds>();
    sounds.mixer = &mixer;
    object.SetActive(true);
    return sounds;
}

void GameSounds::OnCreate() {
    if (!mixer) throw std::logic_error("GameSounds on '" + gameObject().Name() + "': no mixer");
    // The clips are made on workers while the first scene is built (see kWorkerLaunch).
    musicMaking_ = std::async(kWorkerLaunch, &SoundBank::MakeMusicClip);
    effectsMaking_ = std::async(kWorkerLaunch, &SoundBank::MakeEffects);
    GUIEventDispatcher& events = GUIEventDispatcher::Instance();
    events.RegisterEvent(GUIEventID::CanRestartOrGoNext,
                         GUIEventCallback::Bind<&GameSounds::OnPassed>(this));
    events.RegisterEvent(GUIEventID::LetTryAgain, GUIEventCallback::Bind<&GameSounds::OnFailed>(this));
    events.RegisterEvent(GUIEventID::UpdateMoney, GUIEventCallback::Bind<&GameSounds::OnMoney>(this));
    ReadSwitches();
}

// The callbacks are bound to this object, so they are removed before it goes. The hiss exists only
// once TakeEffects has run, which lathe_ being set shows. Resetting lathe_ stops its own three
// voices through the mixer, so the mixer must still be alive here.
void GameSounds::OnDestroy() {
    GUIEventDispatcher& events = GUIEventDispatcher::Instance();
    events.RemoveEvent(GUIEventID::CanRestartOrGoNext,
                       GUIEventCallback::Bind<&GameSounds::OnPassed>(this));
    events.RemoveEvent(GUIEventID::LetTryAgain, GUIEventCallback::Bind<&GameSounds::OnFailed>(this));
    events.RemoveEvent(GUIEventID::UpdateMoney, GUIEventCallback::Bind<&GameSounds::OnMoney>(this));
    if (effectsMaking_.valid()) effectsMaking_.wait();
    if (mixer) {
        mixer->Stop(music_);
        if (lathe_) mixer->Stop(hiss_);
    }
    lathe_.reset();
}

const SoundBank& GameSounds::Bank() {
    TakeEffects();
    TakeMusic();
    return bank_;
}

const LatheSound* GameSounds::Lathe() {
    TakeEffects();
    return lathe_.get();
}

void GameSounds::TakeEffects() {
    // Taking the result with get() leaves the future invalid, so later calls return here and the
    // voices are started only once.
    if (!effectsMaking_.valid()) return;
    SoundBank effects = effectsMaking_.get();
    // The new bank replaces the old one whole, so music that was taken earlier is carried over
    // first.
    effects.music = std::move(bank_.music);
    bank_ = std::move(effects);
    lathe_ = std::make_unique<LatheSound>(*mixer, bank_);
    // Applies a hardness that was set while the effects were still being made.
    lathe_->SetWoodHardness(woodHardness_);
    // The hiss loops silently from here on; FollowPainting only moves its volume.
    hiss_ = mixer->Play(bank_.hiss, {.bus = AudioBus::Effects, .volume = 0.0f, .loop = true});
}

void GameSounds::TakeMusic() {
    if (musicMaking_.valid()) bank_.music = musicMaking_.get();
}

void GameSounds::ReadSwitches() {
    if (mixer) SoundSwitches::ApplyTo(*mixer);
}

void GameSounds::SetWoodHardness(float hardness) {
    woodHardness_ = hardness;
    if (lathe_) lathe_->SetWoodHardness(hardness);
}

int GameSounds::TimesPlayed(const SoundBank::Clip& clip) const {
    const auto found = played_.find(clip.get());
    return found == played_.end() ? 0 : found->second;
}

void GameSounds::Play(const SoundBank::Clip& clip, float volume, float pitch) {
    // Counted by the clip's address, so TimesPlayed finds a count only for the very clip object
    // held in the bank.
    ++played_[clip.get()];
    mixer->Play(clip, {.bus = AudioBus::Effects, .volume = volume, .pitch = pitch});
}

void GameSounds::Pulse() {
    if (Vibration::Supported() && SoundSwitches::IsOn(SoundSwitches::kVibration)) {
        Vibration::Pulse(Vibration::kShortPulseMs);
    }
}

void GameSounds::OnPassed(const GUIEventPayload&) {
    TakeEffects();
    Play(bank_.chime, 0.4f);
}

void GameSounds::OnFailed(const GUIEventPayload&) {
    TakeEffects();
    Play(bank_.failTone, 0.45f);
}

void GameSounds::OnMoney(const GUIEventPayload& payload) {
    TakeEffects();
    const int total = payload.Get<int>();
    // The first total heard also plays the coins. Totals of 50, 80, 30 and 40 sound at 50, 80 and
    // 40: the drop is silent but becomes the new base.
    if (lastMoney_ < 0 || total > lastMoney_) Play(bank_.coins, 0.3f);
    lastMoney_ = total;
}

void GameSounds::OnLateFrame() {
    // FollowLathe and FollowMusic use lathe_ without a check, so it must exist before they run.
    TakeEffects();
    const float dt = engine().Time().deltaTime;
    FollowLathe(dt);
    FollowPainting();
    FollowInterface();
    FollowMenu();
    FollowMusic();
}

void GameSounds::FollowLathe(float dt) {
    PlaySystem* play = engine().FindObjectOfType<PlaySystem>();
    GameObject* work = play ? play->targetGo.Get() : nullptr;
    TurningController* controller = work ? work->GetComponent<TurningController>() : nullptr;
    cutThisFrame_ = false;
    removedArea_ = 0.0f;
    // With no workpiece the measurements are forgotten, so the next one is not compared with an
    // old angle or area.
    if (!controller) {
        lathe_->Silence();
        hadAngle_ = false;
        lastArea_ = -1.0f;
        spin_ = 0.0f;
        return;
    }
    // A new workpiece gets a fresh counter. Callbacks left on the previous controller keep
    // counting into the old one and cannot be mistaken for cuts here.
    if (Key(work->Id()) != lastWorkpiece_) {
        lastWorkpiece_ = Key(work->Id());
        hadAngle_ = false;
        lastArea_ = -1.0f;
        knownPieces_.clear();
        // Every change of the profile is the chisel in the wood (the blank's own set-up comes
        // before the first frame and is left out below). The counter is shared, so the
        // controller may outlive this component or the other way round.
        changes_ = std::make_shared<int>(0);
        controller->AddPostShapeChangeAction([changes = changes_] { ++*changes; });
    }
    // Reading and zeroing together assigns each change to a single frame.
    const int changes = std::exchange(*changes_, 0);

    // The spin as the piece really turns: the rotation since the last frame.
    const Quaternion rotation = work->transform().LocalRotation();
    if (hadAngle_ && dt > 0.0f) {
        const Quaternion delta = glm::inverse(lastRotation_) * rotation;
        // The w of a unit quaternion is the cosine of half the angle. The absolute value takes the
        // shorter way round, since q and -q are the same rotation, and the clamp keeps rounding
        // from pushing acos out of its domain. A turn of 24 degrees in 0.02 s gives 1200 degrees
        // per second.
        const float turned = 2.0f * std::acos(std::clamp(std::fabs(delta.w), 0.0f, 1.0f));
        spin_ = turned * kDegreesPerRadian / dt;
    }
    lastRotation_ = rotation;
    hadAngle_ = true;

    const float area = ProfileArea(*controller);
    auto* turning = dynamic_cast<TurningState*>(play->GetState());
    // An area of -1 means there is nothing to compare with yet. lastArea_ is updated in every
    // state, so wood lost outside the turning state is not counted when turning begins.
    if (turning && lastArea_ >= 0.0f && area < lastArea_) removedArea_ = lastArea_ - area;
    lastArea_ = area;
    cutThisFrame_ = turning != nullptr && changes > 0;
    const float blank = controller->Width() * controller->Height();

    float surfaceSpeed = 0.0f;
    if (turning && turning->Chisel()) {
        const Vector3 local =
            work->transform().InverseTransformPoint(turning->Chisel()->transform().Position());
        // The chisel's distance from the lathe axis, measured in the workpiece's own space and
        // held within the blank. At kSpinDegreesPerSecond, a chisel at half the blank's height
        // gives a surface speed share of 0.5.
        const float radius =
            std::clamp(std::fabs(local.y - controller->LatheOrigin().y), 0.0f, controller->Height());
        surfaceSpeed = spin_ / TurningState::kSpinDegreesPerSecond * radius / controller->Height();
    }
    // Removal is passed as a share of the blank's width times height, so the sound does not depend
    // on the blank's size.
    lathe_->Update({.spinDegreesPerSecond = spin_, .contact = cutThisFrame_,
                    .removedShare = blank > 0.0f ? removedArea_ / blank : 0.0f,
                    .surfaceSpeedShare = surfaceSpeed},
                   dt);
    // Pulses only on the frame where cutting begins, not throughout the cut.
    if (cutThisFrame_ && !wasCutting_) Pulse();
    wasCutting_ = cutThisFrame_;

    // Every other turning piece is one cut loose: knock once for each new one.
    for (TurningController* piece : engine().FindObjectsOfType<TurningController>()) {
        if (piece == controller) continue;
        // The insertion succeeds only the first time a piece is seen, which limits it to one
        // knock.
        if (knownPieces_.insert(Key(piece->gameObject().Id())).second) Play(bank_.knock, 0.45f);
    }
}

void GameSounds::FollowPainting() {
    PlaySystem* play = engine().FindObjectOfType<PlaySystem>();
    PlayState* state = play ? play->GetState() : nullptr;
    GameObject* painterObject = play ? play->painterGo.Get() : nullptr;
    Painter* painter = painterObject ? painterObject->GetComponent<Painter>() : nullptr;
    bool laying = false, stamped = false;
    const Engine& e = engine();
    if (state && painter && painter->IsEnabled() && TouchUtility::Enabled() &&
        TouchUtility::TouchCount(e) > 0) {
        const Touch touch = TouchUtility::GetTouch(e, 0);
        // A touch on the interface must neither hiss nor stamp. A colour stroke counts for as long
        // as the finger is down, a decal only on the frame the touch begins.
        if (!TouchUtility::TouchedUI(e, touch.fingerId)) {
            laying = dynamic_cast<ColorPaintingState*>(state) != nullptr;
            stamped = dynamic_cast<DecalPaintingState*>(state) != nullptr &&
                      touch.phase == TouchPhase::Began;
        }
    }
    mixer->SetVolume(hiss_, laying ? 0.14f : 0.0f);
    paintingFrames_ += laying;
    if (stamped) Play(bank_.stamp, 0.45f);
}

void GameSounds::FollowInterface() {
    std::set<std::uint64_t> held;
    for (ui::Button* button : engine().FindObjectsOfType<ui::Button>()) {
        if (!button->IsPressed() || !button->interactable) continue;
        const std::uint64_t key = Key(button->gameObject().Id());
        held.insert(key);
        // Clicks only when the button was not held last frame. The set is rebuilt each frame, so a
        // released button can click again.
        if (!heldButtons_.contains(key)) {
            Play(bank_.click, kClickVolume);
            Pulse();
        }
    }
    heldButtons_ = std::move(held);
    // A switch answers its flip the way a button answers its press.
    std::map<std::uint64_t, bool> switches;
    for (const ui::Toggle* toggle : engine().FindObjectsOfType<ui::Toggle>()) {
        const std::uint64_t key = Key(toggle->gameObject().Id());
        switches[key] = toggle->IsOn();
        const auto known = switches_.find(key);
        // A switch seen for the first time is only recorded, so opening a panel of switches makes
        // no click.
        if (known != switches_.end() && known->second != toggle->IsOn()) {
            Play(bank_.click, kClickVolume);
            Pulse();
        }
    }
    switches_ = std::move(switches);

    // The evaluation panel counts the accuracy up: a tick for every new number, rising a
    // little in pitch with it.
    const EvaluatingPanel* panel = engine().FindObjectOfType<EvaluatingPanel>();
    const ui::Text* text = panel ? panel->accuracyText.Get() : nullptr;
    const std::string shown = text ? text->text : std::string();
    // The first text shown is silent, and a missing panel empties lastPercent_, so each new count
    // starts afresh.
    if (!shown.empty() && shown != lastPercent_ && !lastPercent_.empty()) {
        const float percent = std::clamp(std::strtof(shown.c_str(), nullptr), 0.0f, 100.0f);
        // Pitch runs from 1.0 at 0 percent through 1.25 at 50 to 1.5 at 100.
        Play(bank_.tick, 0.22f, 1.0f + percent / 200.0f);
    }
    lastPercent_ = shown;
}

void GameSounds::FollowMenu() {
    const LevelMenu* menu = engine().FindObjectOfType<LevelMenu>();
    const int page = menu ? static_cast<int>(menu->selectedLevelPage) : -1;
    // A page of -1 stands for no menu, so entering or leaving the menu makes no swish.
    if (page >= 0 && lastPage_ >= 0 && page != lastPage_) Play(bank_.swish, 0.3f);
    lastPage_ = page;
    if (!menu) {
        knownLocks_.clear();
        return;
    }
    for (LevelButton* button : engine().FindObjectsOfType<LevelButton>()) {
        if (button->isLocked) continue;
        Transform* lock = button->transform().Find("Lock");
        const Animator* animator = lock ? lock->gameObject().GetComponent<Animator>() : nullptr;
        // The button is recorded only once its lock is animating, so the pop sounds once, at that
        // moment. Leaving the menu clears the record.
        if (animator && animator->GetBool("Animate") &&
            knownLocks_.insert(Key(button->gameObject().Id())).second) {
            Play(bank_.pop, 0.4f);
        }
    }
}

void GameSounds::FollowMusic() {
    float volume = kMusicVolume;
    if (engine().FindObjectOfType<PlaySystem>()) {
        volume = lathe_->Cutting() ? kMusicDuckedVolume : kMusicInPlayVolume;
    }
    // The first frame goes out without the music; from the second on it plays, whole.
    if (++lateFrames_ < 2) return;
    // The voice starts at the level already chosen for the current scene; later frames only adjust
    // it.
    if (lateFrames_ == 2) {
        TakeMusic();
        music_ = mixer->Play(bank_.music, {.bus = AudioBus::Music, .volume = volume, .loop = true});
        return;
    }
    mixer->SetVolume(music_, volume);
}

}  // namespace turnery
