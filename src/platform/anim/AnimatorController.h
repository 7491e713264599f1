#pragma once
// AnimatorController: the authored state machine an Animator runs, loaded from a JSON asset.
//
//   {"parameters": [{"name": "Status", "type": "int", "default": 0},
//                   {"name": "IsOn", "type": "bool"}, {"name": "Play", "type": "trigger"}],
//    "layers": [{"name": "Base Layer", "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "Rest", "loop": true,
//                            "transitions": [{"to": "Cheer", "conditions": [
//                                {"parameter": "Status", "mode": "equals", "value": 1}]}]},
//                           {"name": "Cheer", "clip": "Cheer",
//                            "transitions": [{"to": "Idle", "exitTime": true}]}],
//                "anyStateTransitions": [{"to": "Cheer", "conditions": [
//                                {"parameter": "Play", "mode": "set"}]}]}],
//    "clips": {"Rest": {clip}, "Cheer": {clip}}}
//
// Layers hold named states; a state plays the clip it names (none: it writes nothing and lasts
// 0 s) once, holding its last frame, or in a loop. "defaultState" (else the first state) is
// where a layer starts. A transition fires when all its conditions hold and, with "exitTime",
// once its state's clip has played to the end. Condition modes: "equals", "notEqual",
// "greater", "less" with a whole "value" for int parameters, "true" and "false" for bools,
// "set" for triggers. "anyStateTransitions" are tried before the current state's own and never
// fire into the state that is already current. Every name is checked when the asset loads: a
// malformed controller is an Assets::Error naming the file and the member.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Assets.h"

namespace turnery {

class AnimatorController {
  public:
    /// A named parameter that transitions test.
    struct Parameter {
        enum class Type { Int, Bool, Trigger };
        /// Unique among the controller's parameters.
        std::string name;
        /// What values it holds and which condition modes test it.
        Type type = Type::Int;
        /// Starting value: the int, or 0/1 for a bool; triggers start unset.
        int defaultValue = 0;
    };

    /// One test of a parameter.
    struct Condition {
        enum class Mode { Equals, NotEqual, Greater, Less, True, False, Set };
        /// Index into parameters.
        int parameter = 0;
        /// The test; it matches the parameter's type.
        Mode mode = Mode::Set;
        /// The int compared with, for the four int modes.
        int threshold = 0;
    };

    /// A switch to another state of the same layer.
    struct Transition {
        /// Index of the destination in its layer's states.
        int destination = 0;
        /// Only once the source state's clip has played to its end.
        bool exitTime = false;
        /// All must hold; a trigger among them is consumed when the transition fires.
        std::vector<Condition> conditions;
    };

    /// A named state of a layer.
    struct State {
        /// Unique within its layer.
        std::string name;
        /// Index into clips, or −1 for a state without a clip.
        int clip = -1;
        /// Loops its clip instead of holding the last frame.
        bool loop = false;
        /// Tried in order; the first that may fire does.
        std::vector<Transition> transitions;
    };

    /// A named layer: one current state at a time. Later layers write over earlier ones.
    struct Layer {
        /// Unique among the layers, for instance "Base Layer".
        std::string name;
        /// At least one.
        std::vector<State> states;
        /// Index of the starting state.
        int defaultState = 0;
        /// Tried before the current state's own transitions.
        std::vector<Transition> anyStateTransitions;

        /// Index of the first state named `name`, or −1.
        int FindState(std::string_view name) const;
    };

    /// The declared parameters, in their asset's order.
    std::vector<Parameter> parameters;
    /// At least one.
    std::vector<Layer> layers;
    /// Clips in the order of their names.
    std::vector<AnimationClip> clips;

    /// Index of the parameter named `name`, or −1.
    int FindParameter(std::string_view name) const;
    /// Index of the layer named `name`, or −1.
    int FindLayer(std::string_view name) const;
    /// The clip of a state, or none for a state without one.
    const AnimationClip* ClipOf(const State& state) const;
    /// Length of a state's clip in seconds; 0 without a clip.
    float LengthOf(const State& state) const;

    /// Reads a controller from its JSON value; throws Assets::Error naming the file and member.
    static AnimatorController FromJson(const Assets::Value& value);
    /// The controller asset at `assetPath` ("Animations/Workpiece"), or none when no such file
    /// exists. Throws Assets::Error when it is malformed.
    static std::shared_ptr<const AnimatorController> Load(std::string_view assetPath);
};

}  // namespace turnery
