#pragma once
// RectAnimationTarget: lets animation clips move an interface element.
//
// The animator writes transforms and the named properties of components that answer to a
// name; an interface element is placed by its RectTransform and drawn by its Graphic, which
// answer to neither. This component answers to "rect" and writes, on its own object:
//   float "scale"    the RectTransform's scale on both axes (0 hides the element, children too)
//   float "alpha"    the opacity of the Graphic's colour
//   colour "color"   the Graphic's whole colour
// A property the object cannot take (no RectTransform, no Graphic) is refused, which the
// animator reports once.
//
//   {"path": "Lock", "component": "rect", "property": "scale", "type": "float",
//    "keys": [{"time": 0, "value": 1}, {"time": 0.4, "value": 0}]}

#include "platform/anim/AnimatablePropertyTarget.h"
#include "platform/core/Component.h"

namespace turnery {

class RectAnimationTarget : public Component, public AnimatablePropertyTarget {
  public:
    /// The name clips give as their "component".
    static constexpr const char* kName = "rect";

    /// "rect".
    std::string_view AnimationTargetName() const override { return kName; }
    /// "color": the Graphic's colour.
    bool SetAnimatedColor(std::string_view property, const Color& value) override;
    /// "scale": the RectTransform's scale; "alpha": the Graphic's opacity.
    bool SetAnimatedFloat(std::string_view property, float value) override;
};

}  // namespace turnery
