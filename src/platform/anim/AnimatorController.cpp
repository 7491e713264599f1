/*
 * Turns a controller's JSON into plain vectors linked by index, and looks names up in them.
 * FromJson reads parameters, then clips, then layers, because each step resolves names against
 * what is already stored: conditions against parameters, states against clips, transitions against
 * the states of their own layer. Names thus become positions, and these stay right only while the
 * vectors keep their order. A bad value is reported through Fail on the value at fault, and the
 * lines after such a call rely on it not returning.
 */
#include "platform/anim/AnimatorController.h"

#include <optional>
#include <utility>

namespace turnery {

namespace {

using Parameter = AnimatorController::Parameter;
using Condition = AnimatorController::Condition;
using Transition = AnimatorController::Transition;
using State = AnimatorController::State;
using Layer = AnimatorController::Layer;

/// The values of an optional array member, or none when it is absent.
std::vector<Assets::Value> OptionalElements(const Assets::Value& value, std::string_view key) {
    // An absent member and an empty array both give an empty vector, so callers can loop over the
    // result without asking which it was.
    std::vector<Assets::Value> elements;
    if (const std::optional<Assets::Value> array = value.OptionalMember(key)) {
        const std::size_t count = array->Size();
        for (std::size_t i = 0; i < count; ++i) elements.push_back(array->Element(i));
    }
    return elements;
}

bool OptionalBool(const Assets::Value& value, std::string_view key) {
    const std::optional<Assets::Value> member = value.OptionalMember(key);
    // Absent counts as false; the && keeps Bool from being read off an empty optional.
    return member && member->Bool();
}

Parameter ReadParameter(const Assets::Value& value) {
    // Without a "default" the struct's own 0 remains, which means 0, false or unset depending on
    // the type.
    Parameter parameter;
    parameter.name = value.Member("name").Name();
    const Assets::Value type = value.Member("type");
    const std::string typeName = type.String();
    const std::optional<Assets::Value> initial = value.OptionalMember("default");
    if (typeName == "int") {
        parameter.type = Parameter::Type::Int;
        if (initial) parameter.defaultValue = initial->Int();
    } else if (typeName == "bool") {
        parameter.type = Parameter::Type::Bool;
        // Bools share the int field as 1 or 0, the form in which AnimatorParameters copies and
        // tests them.
        if (initial) parameter.defaultValue = initial->Bool() ? 1 : 0;
    } else if (typeName == "trigger") {
        parameter.type = Parameter::Type::Trigger;
        // Even a default of false is refused here, since the member's presence alone is the error.
        if (initial) initial->Fail("a trigger has no default; it starts unset");
    } else {
        type.Fail("unknown parameter type \"" + typeName + "\" (int, bool or trigger)");
    }
    return parameter;
}

Condition ReadCondition(const Assets::Value& value, const AnimatorController& controller) {
    Condition condition;
    const Assets::Value parameterName = value.Member("parameter");
    const std::string name = parameterName.Name();
    condition.parameter = controller.FindParameter(name);
    // Must not fall through: −1 cast to std::size_t below would index far outside the vector.
    if (condition.parameter < 0) parameterName.Fail("no parameter named \"" + name + "\"");
    const Parameter::Type type =
        controller.parameters[static_cast<std::size_t>(condition.parameter)].type;

    const Assets::Value mode = value.Member("mode");
    const std::string modeName = mode.String();
    struct ModeName {
        const char* name;
        Condition::Mode mode;
        Parameter::Type type;
    };
    // Pairs each mode with the one parameter type it may test. AnimatorParameters::Holds compares
    // bare ints without looking at types, so a mismatch has to be caught here. A new mode needs a
    // row here, a case in Holds and a place in the message below.
    static constexpr ModeName kModes[] = {
        {"equals", Condition::Mode::Equals, Parameter::Type::Int},
        {"notEqual", Condition::Mode::NotEqual, Parameter::Type::Int},
        {"greater", Condition::Mode::Greater, Parameter::Type::Int},
        {"less", Condition::Mode::Less, Parameter::Type::Int},
        {"true", Condition::Mode::True, Parameter::Type::Bool},
        {"false", Condition::Mode::False, Parameter::Type::Bool},
        {"set", Condition::Mode::Set, Parameter::Type::Trigger},
    };
    const ModeName* found = nullptr;
    for (const ModeName& m : kModes) {
        if (modeName == m.name) found = &m;
    }
    if (found == nullptr) {
        mode.Fail("unknown mode \"" + modeName +
                  "\" (equals, notEqual, greater, less, true, false or set)");
    }
    // For example, "greater" on a bool parameter stops here, although both names are known.
    if (found->type != type) {
        mode.Fail("mode \"" + modeName + "\" does not apply to the " +
                  (type == Parameter::Type::Int    ? "int"
                   : type == Parameter::Type::Bool ? "bool"
                                                   : "trigger") +
                  " parameter \"" + name + "\"");
    }
    condition.mode = found->mode;
    // Int conditions read a "value"; for the other types its presence is an error, so {"mode":
    // "true", "value": 0} is refused instead of having its 0 ignored.
    if (type == Parameter::Type::Int) {
        condition.threshold = value.Member("value").Int();
    } else if (const std::optional<Assets::Value> extra = value.OptionalMember("value")) {
        extra->Fail("only int conditions compare with a value");
    }
    return condition;
}

/// Reads a transition of `layer`, whose state names must all be known by now.
Transition ReadTransition(const Assets::Value& value, const Layer& layer,
                          const AnimatorController& controller) {
    Transition transition;
    const Assets::Value to = value.Member("to");
    const std::string destination = to.Name();
    // The search covers this layer only, so a transition cannot lead into another layer, even to a
    // state whose name exists there.
    transition.destination = layer.FindState(destination);
    if (transition.destination < 0) {
        to.Fail("no state named \"" + destination + "\" in layer \"" + layer.name + "\"");
    }
    transition.exitTime = OptionalBool(value, "exitTime");
    for (const Assets::Value& condition : OptionalElements(value, "conditions")) {
        transition.conditions.push_back(ReadCondition(condition, controller));
    }
    // Holds returns true for an empty condition list, so with no exit time either, nothing would
    // keep such a transition from firing as soon as it is tried.
    if (transition.conditions.empty() && !transition.exitTime) {
        value.Fail("a transition needs conditions or an exit time, or it fires at once");
    }
    return transition;
}

Layer ReadLayer(const Assets::Value& value, const AnimatorController& controller) {
    // Built apart from controller.layers and added there by FromJson only when complete, which is
    // why ReadTransition receives the layer as well as the controller.
    Layer layer;
    layer.name = value.Member("name").Name();
    const Assets::Value states = value.Member("states");
    const std::size_t count = states.Size();
    if (count == 0) states.Fail("a layer needs at least one state");

    // Names and clips first, so that transitions may lead to states listed after them.
    for (std::size_t i = 0; i < count; ++i) {
        const Assets::Value stateValue = states.Element(i);
        State state;
        const Assets::Value name = stateValue.Member("name");
        state.name = name.Name();
        // Tested before the state is added, so it cannot find itself. FindState stops at the first
        // match, so a second state of the same name could never be a destination.
        if (layer.FindState(state.name) >= 0) {
            name.Fail("a second state named \"" + state.name + "\"");
        }
        if (const std::optional<Assets::Value> clip = stateValue.OptionalMember("clip")) {
            const std::string clipName = clip->Name();
            // Stays −1 when no clip matches, which the check below relies on. The clips come from
            // the keys of a JSON object, so at most one matches and the loop needs no early exit.
            for (std::size_t c = 0; c < controller.clips.size(); ++c) {
                if (controller.clips[c].name == clipName) state.clip = static_cast<int>(c);
            }
            if (state.clip < 0) {
                clip->Fail("no clip named \"" + clipName + "\" among the clips");
            }
        }
        state.loop = OptionalBool(stateValue, "loop");
        layer.states.push_back(std::move(state));
    }
    // The first pass added exactly one state per element, so states.Element(i) and layer.states[i]
    // are the same state, and the indices FindState returns are final.
    for (std::size_t i = 0; i < count; ++i) {
        for (const Assets::Value& transition : OptionalElements(states.Element(i), "transitions")) {
            layer.states[i].transitions.push_back(ReadTransition(transition, layer, controller));
        }
    }
    for (const Assets::Value& transition : OptionalElements(value, "anyStateTransitions")) {
        layer.anyStateTransitions.push_back(ReadTransition(transition, layer, controller));
    }
    // When the member is absent, defaultState stays 0, which is a valid index because an empty
    // state list was refused above.
    if (const std::optional<Assets::Value> initial = value.OptionalMember("defaultState")) {
        const std::string name = initial->Name();
        layer.defaultState = layer.FindState(name);
        if (layer.defaultState < 0) initial->Fail("no state named \"" + name + "\"");
    }
    return layer;
}

}  // namespace

int AnimatorController::Layer::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const AnimationClip* AnimatorController::ClipOf(const State& state) const {
    // The pointer refers into this controller's clips: it is valid only while the controller lives
    // and that vector is unchanged, and the state must belong to this controller.
    return state.clip < 0 ? nullptr : &clips[static_cast<std::size_t>(state.clip)];
}

float AnimatorController::LengthOf(const State& state) const {
    const AnimationClip* clip = ClipOf(state);
    return clip ? clip->length : 0.0f;
}

AnimatorController AnimatorController::FromJson(const Assets::Value& value) {
    AnimatorController controller;
    for (const Assets::Value& parameterValue : OptionalElements(value, "parameters")) {
        Parameter parameter = ReadParameter(parameterValue);
        // Checked before adding, so each name has one index and conditions read later cannot be
        // ambiguous.
        if (controller.FindParameter(parameter.name) >= 0) {
            parameterValue.Member("name").Fail("a second parameter named \"" + parameter.name +
                                               "\"");
        }
        controller.parameters.push_back(std::move(parameter));
    }

    const Assets::Value clips = value.Member("clips");
    // This has to precede the loop: items() also walks arrays, where its keys are the positions
    // "0", "1" and so on, so a list of clips would be taken for clips with those names.
    if (!clips.Json().is_object()) {
        clips.Fail(std::string("expected an object of named clips, found ") +
                   clips.Json().type_name());
    }
    for (const auto& item : clips.Json().items()) {
        if (item.key().empty()) clips.Fail("a clip needs a non-empty name");
        controller.clips.push_back(AnimationClip::FromJson(clips.Member(item.key()), item.key()));
    }

    const Assets::Value layers = value.Member("layers");
    const std::size_t count = layers.Size();
    if (count == 0) layers.Fail("a controller needs at least one layer");
    for (std::size_t i = 0; i < count; ++i) {
        const Assets::Value layerValue = layers.Element(i);
        // The half-built controller passed here already holds all parameters and clips, which is
        // all that ReadLayer looks up in it. A repeated layer name is noticed only after the layer
        // has been read, so an error inside that layer is reported first.
        Layer layer = ReadLayer(layerValue, controller);
        if (controller.FindLayer(layer.name) >= 0) {
            layerValue.Member("name").Fail("a second layer named \"" + layer.name + "\"");
        }
        controller.layers.push_back(std::move(layer));
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view assetPath) {
    const std::optional<Assets::Document> document = Assets::Load(assetPath);
    // A null result means only that there was no document to read; malformed content leaves
    // through an exception instead.
    if (!document) return nullptr;
    // The result is shared as const, so its holders cannot reorder the vectors that the stored
    // indices point into.
    return std::make_shared<const AnimatorController>(FromJson(document->Root()));
}

}  // namespace turnery
