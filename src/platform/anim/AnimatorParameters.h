#pragma once
// AnimatorParameters: the current values of an animator's int, bool and trigger parameters,
// and the tests that transitions make of them.
//
// Values start at the controller's defaults. A trigger stays set until a transition that tests
// it fires (which consumes it) or it is reset. Reading or writing a name the controller does
// not declare, or with the wrong type, throws std::out_of_range naming the parameter.

#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace turnery {

class AnimatorParameters {
  public:
    /// No parameters: every read and write throws.
    AnimatorParameters() = default;
    /// Values for the declared parameters, which must outlive this object.
    explicit AnimatorParameters(const std::vector<AnimatorController::Parameter>& declared);

    /// Writes an int parameter.
    void SetInteger(std::string_view name, int value);
    /// Reads an int parameter.
    int GetInteger(std::string_view name) const;
    /// Writes a bool parameter.
    void SetBool(std::string_view name, bool value);
    /// Reads a bool parameter.
    bool GetBool(std::string_view name) const;
    /// Sets a trigger; it stays set until a transition consumes it or ResetTrigger clears it.
    void SetTrigger(std::string_view name);
    /// Clears a trigger.
    void ResetTrigger(std::string_view name);
    /// True while a trigger is set.
    bool GetTrigger(std::string_view name) const;

    /// True when every condition of the transition holds.
    bool Holds(const AnimatorController::Transition& transition) const;
    /// Clears the triggers the transition tests; called when it fires.
    void Consume(const AnimatorController::Transition& transition);

  private:
    /// Index of the parameter `name` of type `type`; throws std::out_of_range otherwise.
    std::size_t IndexOf(std::string_view name, AnimatorController::Parameter::Type type) const;

    const std::vector<AnimatorController::Parameter>* declared_ = nullptr;
    /// One per declared parameter: the int, or 0/1 for bools and triggers.
    std::vector<int> values_;
};

}  // namespace turnery
