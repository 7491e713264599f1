#pragma once
// NextStateLabel: the next-state button's label, saying what a press does in each phase.
//
//   carving (EnterTurning)                    "Paint"
//   colour painting (EnterColorPainting)      "Decals"
//   decal painting (EnterDecalPainting)       "Finish"
//   passed (CanRestartOrGoNext)               "Next level"
//
// It sits on the label's Text object, registers at creation and leaves the dispatcher when
// destroyed.

#include <string_view>

#include "platform/core/Component.h"

namespace turnery {

class NextStateLabel : public Component {
  public:
    /// Label while carving: the press starts colour painting.
    static constexpr std::string_view kCarving = "Paint";
    /// Label while colour painting: the press starts decal painting.
    static constexpr std::string_view kColorPainting = "Decals";
    /// Label while decal painting: the press ends the work and evaluates it.
    static constexpr std::string_view kDecalPainting = "Finish";
    /// Label after a pass: the press leaves the level for the next one.
    static constexpr std::string_view kPassed = "Next level";

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    void OnEnterTurning();
    void OnEnterColorPainting();
    void OnEnterDecalPainting();
    void OnPassed();
    /// Writes `label` into the Text on this object; throws std::logic_error naming the object
    /// when there is none.
    void Show(std::string_view label);
    template <typename F>
    void ForEachRegistration(F&& f);
};

}  // namespace turnery
