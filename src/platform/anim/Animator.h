#pragma once
// Animator: runs an AnimatorController on its object, playing the clips of the current states.
//
//   auto& animator = object.AddComponent<Animator>();
//   animator.SetController(AnimatorController::Load("Animations/Workpiece"));
//   animator.Play("TurningToPainting");
//   float seconds = animator.GetCurrentStateLength(animator.GetLayerIndex("Base Layer"));
//   animator.SetInteger("Status", 1);          // transitions test it in the next frame
//
// Play switches a layer's state at once, so the current state and its length are readable
// right after the call. Each frame, in OnFrame, every layer in turn (later layers write over
// earlier ones) first takes at most one transition whose conditions hold, then advances its
// state's time by the scaled frame time, then writes its clip's tracks at that time. A state
// that was just entered, by Play or a transition, so writes its clip at one frame time first,
// and an exit-time transition leaves a state in the frame after its last frame was written.
// Evaluating in OnFrame rather than OnLateFrame means that a routine waiting the reported
// length (routines resume after OnFrame) finds the clip's last frame already written when its
// wait ends. A clip that does not loop holds its last frame; a state within kEndTolerance of
// its clip's end counts as at the end, so float sums of frame times reach the last frame.
//
// The animator writes only the properties its tracks name (a component that turns the object
// while a clip moves it keeps its turn) and skips transform writes that change nothing, so a
// held last frame does not set the transform's changed flag every frame.
// A track whose object or component is missing is logged as an error once and skipped.
// The animator's own switch is the component's SetEnabled: while disabled it neither advances
// nor writes, and Play and the parameters still work. Unknown states, layers and parameters
// throw std::out_of_range. Without a controller the component stops at creation.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationTrack.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorParameters.h"
#include "platform/core/Component.h"

namespace turnery {

class Animator : public Component {
  public:
    /// A state this close to its clip's end, in seconds, is at the end.
    static constexpr float kEndTolerance = 1e-4f;

    /// Runs `controller` (shared, read only): parameters take their defaults and every layer
    /// enters its default state at time 0.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// The controller run, or none.
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    /// Enters the first state named `stateName` from its start, now: on layer `layer`, or with
    /// −1 on the first layer that has such a state. Throws std::out_of_range for an unknown
    /// state or layer.
    void Play(std::string_view stateName, int layer = -1);

    /// Number of layers.
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    /// Index of the layer named `layerName`, or −1 when there is none.
    int GetLayerIndex(std::string_view layerName) const;
    /// Name of the layer's current state. Throws std::out_of_range for a bad layer index.
    const std::string& GetCurrentStateName(int layer) const;
    /// Length in seconds of the clip of the layer's current state (0 without a clip).
    float GetCurrentStateLength(int layer) const;
    /// Seconds the layer's current state has played; a held clip stops counting at its end.
    float GetCurrentStateTime(int layer) const;

    /// Writes an int parameter; throws std::out_of_range for an unknown name or another type.
    void SetInteger(std::string_view name, int value) { parameters_.SetInteger(name, value); }
    /// Reads an int parameter.
    int GetInteger(std::string_view name) const { return parameters_.GetInteger(name); }
    /// Writes a bool parameter.
    void SetBool(std::string_view name, bool value) { parameters_.SetBool(name, value); }
    /// Reads a bool parameter.
    bool GetBool(std::string_view name) const { return parameters_.GetBool(name); }
    /// Sets a trigger until a transition consumes it or ResetTrigger clears it.
    void SetTrigger(std::string_view name) { parameters_.SetTrigger(name); }
    /// Clears a trigger.
    void ResetTrigger(std::string_view name) { parameters_.ResetTrigger(name); }
    /// True while a trigger is set.
    bool GetTrigger(std::string_view name) const { return parameters_.GetTrigger(name); }

  protected:
    /// A configuration error without a controller.
    void OnCreate() override;
    /// Transitions, time and writes of every layer for this frame.
    void OnFrame() override;

  private:
    struct LayerPlayback {
        /// Index of the current state in its layer.
        int state = 0;
        /// Seconds since the state was entered; double, so long loops keep their precision.
        double time = 0.0;
    };

    const AnimatorController::Layer& LayerAt(int layer) const;
    const AnimatorController::State& CurrentState(int layer) const;
    /// True once the layer's current state has played its clip to the end.
    bool Finished(int layer) const;
    /// Takes the first transition of the layer that may fire.
    void TakeTransition(int layer);
    /// Writes the clip of the layer's current state at its time.
    void WriteClip(int layer);
    void WriteTrack(int clip, std::size_t track, const Vector4& value);
    /// Logs, once per track of this animator, why a track could not be written.
    void Report(int clip, std::size_t track, const std::string& problem);

    std::shared_ptr<const AnimatorController> controller_;
    AnimatorParameters parameters_;
    std::vector<LayerPlayback> layers_;
    /// Per clip and track: its failure was logged.
    std::vector<std::vector<bool>> reported_;
};

}  // namespace turnery
