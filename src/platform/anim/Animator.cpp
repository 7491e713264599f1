/*
 * Plays one state per controller layer and writes the sampled clip values into the object's
 * hierarchy. Each frame, every layer in turn may take one transition, advances its time and writes
 * its tracks, so a later layer overwrites an earlier one on the same property. Playback state,
 * parameters and reported problems are all sized from the controller and are rebuilt together when
 * it changes. A track whose target cannot be found is logged once and skipped, while the others
 * continue.
 */
#include "platform/anim/Animator.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/anim/AnimatablePropertyTarget.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace turnery {

namespace {

/// The object at `path` below `root` ("" is root itself), or none.
Transform* FindPath(Transform& root, std::string_view path) {
    Transform* at = &root;
    while (!path.empty() && at != nullptr) {
        const std::size_t slash = path.find('/');
        // For "Child/Grandchild" this finds "Child" and goes on with "Grandchild". Without a
        // slash, substr takes the whole remainder and the loop ends after this step.
        at = at->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

// The cast goes sideways from the component to an interface it may also derive from, giving null
// for components that lack it. The first match in component order wins.
AnimatablePropertyTarget* FindTarget(const GameObject& object, std::string_view name) {
    for (const auto& component : object.Components()) {
        auto* target = dynamic_cast<AnimatablePropertyTarget*>(component.get());
        if (target != nullptr && target->AnimationTargetName() == name) return target;
    }
    return nullptr;
}

}  // namespace

// Starts every layer at its default state and discards earlier parameter values, even when the
// same controller is set again. reported_ gets one flag per track of each clip, matching the
// indices Report uses.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    layers_.clear();
    reported_.clear();
    parameters_ = AnimatorParameters();
    if (!controller_) return;
    parameters_ = AnimatorParameters(controller_->parameters);
    for (const AnimatorController::Layer& layer : controller_->layers) {
        layers_.push_back(LayerPlayback{layer.defaultState, 0.0});
    }
    for (const AnimationClip& clip : controller_->clips) {
        reported_.emplace_back(clip.tracks.size(), false);
    }
}

// A negative layer searches all layers in order and starts the state only on the first that has
// it. Playing the current state restarts it from 0.
void Animator::Play(std::string_view stateName, int layer) {
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? LayerCount() - 1 : layer;
    for (int i = first; i <= last; ++i) {
        const int state = LayerAt(i).FindState(stateName);
        if (state >= 0) {
            layers_[static_cast<std::size_t>(i)] = LayerPlayback{state, 0.0};
            return;
        }
    }
    throw std::out_of_range("\"" + gameObject().Name() + "\": animator has no state \"" +
                            std::string(stateName) + "\"" +
                            (layer < 0 ? "" : " on layer " + std::to_string(layer)));
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    return controller_ ? controller_->FindLayer(layerName) : -1;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    return CurrentState(layer).name;
}

float Animator::GetCurrentStateLength(int layer) const {
    return controller_->LengthOf(CurrentState(layer));
}

float Animator::GetCurrentStateTime(int layer) const {
    (void)LayerAt(layer);
    // For a looping state this is the total time played, not the position within the loop.
    return static_cast<float>(layers_[static_cast<std::size_t>(layer)].time);
}

void Animator::OnCreate() {
    if (!controller_) throw std::runtime_error("Animator needs a controller");
}

void Animator::OnFrame() {
    const double dt = engine().Time().deltaTime;
    for (int i = 0; i < LayerCount(); ++i) {
        // Transitions come before the time advance, so a state that reaches its end still gets its
        // last pose written this frame, and an exit-time transition leaves it on the next frame at
        // the earliest. A state entered here already advances by dt in the same frame.
        TakeTransition(i);
        LayerPlayback& playback = layers_[static_cast<std::size_t>(i)];
        const AnimatorController::State& state = CurrentState(i);
        const double length = controller_->LengthOf(state);
        playback.time += dt;
        if (!state.loop && playback.time > length) playback.time = length;
        WriteClip(i);
    }
}

const AnimatorController::Layer& Animator::LayerAt(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        throw std::out_of_range("animator layer " + std::to_string(layer) + " of " +
                                std::to_string(LayerCount()));
    }
    return controller_->layers[static_cast<std::size_t>(layer)];
}

const AnimatorController::State& Animator::CurrentState(int layer) const {
    const AnimatorController::Layer& layerData = LayerAt(layer);
    return layerData
        .states[static_cast<std::size_t>(layers_[static_cast<std::size_t>(layer)].state)];
}

// A looping state's time is never wrapped, so it counts as finished from the end of its first pass
// onwards.
bool Animator::Finished(int layer) const {
    const double length = controller_->LengthOf(CurrentState(layer));
    return layers_[static_cast<std::size_t>(layer)].time >= length - kEndTolerance;
}

void Animator::TakeTransition(int layer) {
    const AnimatorController::Layer& layerData = LayerAt(layer);
    LayerPlayback& playback = layers_[static_cast<std::size_t>(layer)];
    const auto mayFire = [&](const AnimatorController::Transition& transition) {
        return (!transition.exitTime || Finished(layer)) && parameters_.Holds(transition);
    };
    const AnimatorController::Transition* taken = nullptr;
    for (const AnimatorController::Transition& transition : layerData.anyStateTransitions) {
        // Transitions from any state take precedence over the state's own. One leading to the
        // current state is passed over, since it could otherwise restart that state every frame
        // while its conditions hold. The state's own transitions may lead back to itself.
        if (transition.destination != playback.state && mayFire(transition)) {
            taken = &transition;
            break;
        }
    }
    if (taken == nullptr) {
        for (const AnimatorController::Transition& transition : CurrentState(layer).transitions) {
            if (mayFire(transition)) {
                taken = &transition;
                break;
            }
        }
    }
    if (taken == nullptr) return;
    // Only the transition taken consumes parameters; those that merely could have fired leave them
    // untouched.
    parameters_.Consume(*taken);
    playback = LayerPlayback{taken->destination, 0.0};
}

void Animator::WriteClip(int layer) {
    const AnimatorController::State& state = CurrentState(layer);
    const AnimationClip* clip = controller_->ClipOf(state);
    if (clip == nullptr) return;
    double time = layers_[static_cast<std::size_t>(layer)].time;
    if (state.loop) {
        // After 2.5 s in a 1 s clip, the loop samples at 0.5 s. The length check avoids fmod by
        // zero, which would give NaN.
        time = clip->length > 0.0f ? std::fmod(time, static_cast<double>(clip->length)) : 0.0;
    } else if (time >= clip->length - kEndTolerance) {
        // Snaps to the exact end, so the final key's value is written even when the accumulated
        // time falls just short of it.
        time = clip->length;
    }
    for (std::size_t t = 0; t < clip->tracks.size(); ++t) {
        WriteTrack(state.clip, t, clip->tracks[t].Sample(static_cast<float>(time)));
    }
}

void Animator::WriteTrack(int clip, std::size_t trackIndex, const Vector4& value) {
    const AnimationTrack& track =
        controller_->clips[static_cast<std::size_t>(clip)].tracks[trackIndex];
    Transform* target = FindPath(transform(), track.path);
    if (target == nullptr) {
        Report(clip, trackIndex, "no object at path \"" + track.path + "\"");
        return;
    }
    const Vector3 xyz(value);
    switch (track.property) {
        case AnimationTrack::Property::LocalPosition:
            // Unchanged values are not set again, so a held pose does not call the setters every
            // frame.
            if (target->LocalPosition() != xyz) target->SetLocalPosition(xyz);
            return;
        case AnimationTrack::Property::LocalEulerAngles: {
            const Quaternion rotation = EulerDegrees(xyz);
            if (target->LocalRotation() != rotation) target->SetLocalRotation(rotation);
            return;
        }
        case AnimationTrack::Property::LocalScale:
            if (target->LocalScale() != xyz) target->SetLocalScale(xyz);
            return;
        case AnimationTrack::Property::Color:
        case AnimationTrack::Property::Float:
            break;
    }
    AnimatablePropertyTarget* component = FindTarget(target->gameObject(), track.component);
    if (component == nullptr) {
        Report(clip, trackIndex,
               "object \"" + target->gameObject().Name() + "\" has no component \"" +
                   track.component + "\"");
        return;
    }
    // Floats travel in the x component, as AnimationTrack packs them.
    const bool written = track.property == AnimationTrack::Property::Color
                             ? component->SetAnimatedColor(track.propertyName, value)
                             : component->SetAnimatedFloat(track.propertyName, value.x);
    if (!written) {
        Report(clip, trackIndex,
               "\"" + track.component + "\" of object \"" + target->gameObject().Name() +
                   "\" has no " +
                   (track.property == AnimationTrack::Property::Color ? "colour" : "float") +
                   " \"" + track.propertyName + "\"");
    }
}

void Animator::Report(int clip, std::size_t track, const std::string& problem) {
    // The proxy reference writes through to the stored flag. There is one flag per track, so a
    // different problem on the same track later stays silent until the controller is set again.
    std::vector<bool>::reference reported = reported_[static_cast<std::size_t>(clip)][track];
    if (reported) return;
    reported = true;
    Log::Error("\"" + gameObject().Name() + "\": animator clip \"" +
               controller_->clips[static_cast<std::size_t>(clip)].name + "\", track " +
               std::to_string(track) + ": " + problem + "; the track is skipped");
}

}  // namespace turnery
