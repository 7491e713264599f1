#pragma once
// AnimationControllerProxy: plays the workpiece's transition animations for the play states.
//
//   proxy.SetEnabled(true);
//   const float seconds = proxy.Play("TurningToPainting");   // known at once
//
// It finds the animator on its own object at creation.

#include <string_view>

#include "platform/core/Component.h"

namespace turnery {

class Animator;

class AnimationControllerProxy : public Component {
  public:
    /// Plays the first animator state named `stateName` and returns the length in seconds of
    /// the current state on the layer "Base Layer", read right after the request.
    float Play(std::string_view stateName);
    /// Switches the animator on or off.
    void SetEnabled(bool enable);

    /// The layer whose current state's length Play reports.
    static constexpr const char* kBaseLayer = "Base Layer";

  protected:
    void OnCreate() override;

  private:
    Animator* animator = nullptr;
};

}  // namespace turnery
