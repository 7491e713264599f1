/*
 * Keeps one int per declared parameter, in declaration order, so the indices stored in a
 * controller's conditions also fit the values here. Access by name passes through IndexOf, which
 * checks name and type; Holds and Consume use a transition's indices directly, without checks.
 * Holds changes nothing, so triggers stay set until Consume is called for the transition that is
 * taken.
 */
#include "platform/anim/AnimatorParameters.h"

#include <stdexcept>
#include <string>

namespace turnery {

namespace {

using Type = AnimatorController::Parameter::Type;
using Mode = AnimatorController::Condition::Mode;

const char* TypeName(Type type) {
    switch (type) {
        case Type::Int:
            return "int";
        case Type::Bool:
            return "bool";
        case Type::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

AnimatorParameters::AnimatorParameters(const std::vector<AnimatorController::Parameter>& declared)
    : declared_(&declared) {
    values_.reserve(declared.size());
    for (const AnimatorController::Parameter& parameter : declared) {
        values_.push_back(parameter.defaultValue);
    }
}

std::size_t AnimatorParameters::IndexOf(std::string_view name, Type type) const {
    // Null after default construction, in which case every name ends at the throw below as
    // unknown.
    if (declared_ != nullptr) {
        for (std::size_t i = 0; i < declared_->size(); ++i) {
            const AnimatorController::Parameter& parameter = (*declared_)[i];
            if (parameter.name != name) continue;
            // A name found with the wrong type ends the search at once, so the message can give
            // both types.
            if (parameter.type != type) {
                throw std::out_of_range("animator parameter \"" + std::string(name) + "\" is " +
                                        TypeName(parameter.type) + ", not " + TypeName(type));
            }
            return i;
        }
    }
    throw std::out_of_range("no animator parameter named \"" + std::string(name) + "\"");
}

void AnimatorParameters::SetInteger(std::string_view name, int value) {
    values_[IndexOf(name, Type::Int)] = value;
}

int AnimatorParameters::GetInteger(std::string_view name) const {
    return values_[IndexOf(name, Type::Int)];
}

void AnimatorParameters::SetBool(std::string_view name, bool value) {
    values_[IndexOf(name, Type::Bool)] = value ? 1 : 0;
}

bool AnimatorParameters::GetBool(std::string_view name) const {
    return values_[IndexOf(name, Type::Bool)] != 0;
}

void AnimatorParameters::SetTrigger(std::string_view name) {
    values_[IndexOf(name, Type::Trigger)] = 1;
}

void AnimatorParameters::ResetTrigger(std::string_view name) {
    values_[IndexOf(name, Type::Trigger)] = 0;
}

bool AnimatorParameters::GetTrigger(std::string_view name) const {
    return values_[IndexOf(name, Type::Trigger)] != 0;
}

bool AnimatorParameters::Holds(const AnimatorController::Transition& transition) const {
    for (const AnimatorController::Condition& condition : transition.conditions) {
        // The index is trusted, so the transition must come from the controller whose parameters
        // were declared here.
        const int value = values_[static_cast<std::size_t>(condition.parameter)];
        bool holds = false;
        switch (condition.mode) {
            case Mode::Equals:
                holds = value == condition.threshold;
                break;
            case Mode::NotEqual:
                holds = value != condition.threshold;
                break;
            case Mode::Greater:
                holds = value > condition.threshold;
                break;
            case Mode::Less:
                holds = value < condition.threshold;
                break;
            case Mode::True:
            // Bools and triggers are both stored as 0 or 1, so one test serves both modes.
            case Mode::Set:
                holds = value != 0;
                break;
            case Mode::False:
                holds = value == 0;
                break;
        }
        if (!holds) return false;
    }
    // Also reached with no conditions at all, as for a transition with only an exit time; that
    // time is not tested here.
    return true;
}

void AnimatorParameters::Consume(const AnimatorController::Transition& transition) {
    for (const AnimatorController::Condition& condition : transition.conditions) {
        // Only triggers are cleared. With the conditions "Status equals 1" and "Play set", Play
        // drops to 0 while Status stays 1, and another transition testing Play afterwards finds it
        // unset.
        if (condition.mode == Mode::Set) values_[static_cast<std::size_t>(condition.parameter)] = 0;
    }
}

}  // namespace turnery
