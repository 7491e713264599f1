#pragma once
// Toggle: an on/off switch, flipped by a tap.
//
// A tap (a finger that goes down on the toggle and lifts on it without dragging) flips IsOn
// and runs the onValueChanged actions with the new value. `graphic` (a check mark) is shown
// only while the toggle is on. Toggles that share a `group` number under one parent act as
// radio buttons: turning one on turns the others off, and a tap on the one that is on leaves
// it on. A drag that starts on a toggle inside a scroll view scrolls instead.
//
//   Toggle& images = Toggle::Build(panel, "Pictures", {300, 140}, "Resimler");
//   images.onValueChanged.push_back([](bool on) { if (on) UseFilter(0); });

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace turnery::ui {

class Graphic;

class Toggle : public Component, public PointerHandler {
  public:
    using Action = std::function<void(bool isOn)>;

    /// Shown while on, hidden while off; optional.
    Ref<Graphic> graphic;
    /// Whether taps flip the toggle.
    bool interactable = true;
    /// Toggles with the same group number (above 0) under the same parent are exclusive;
    /// 0 is no group.
    int group = 0;
    /// Run in order after every change of IsOn, with the new value.
    std::vector<Action> onValueChanged;

    /// Makes a toggle under `parent`: an object `name` of `size` reference pixels (centred)
    /// with a background Image, a "Checkmark" Image (the graphic) on its left and a "Label"
    /// Text reading `label`. Objects belong to the engine.
    static Toggle& Build(GameObject& parent, std::string name, Vector2 size,
                         const std::string& label);

    bool IsOn() const { return isOn_; }
    /// Sets the value; runs onValueChanged when it changed (and turns the group's others off).
    void SetIsOn(bool on);
    /// Sets the value without running any action (the group's others are not touched).
    void SetIsOnWithoutNotify(bool on);

    bool OnPointerDown(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

  protected:
    void OnEnable() override;

  private:
    void ShowGraphic();

    bool isOn_ = false;
};

}  // namespace turnery::ui
