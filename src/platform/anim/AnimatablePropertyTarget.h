#pragma once
// AnimatablePropertyTarget: a component whose named colours and floats animation tracks write.
//
// A component that derives from it (besides Component) answers to a name, and a track with
// that "component" writes its properties by name: MeshRenderer answers to "material" and
// writes its material instance's colours and floats; an interface image can answer to "image"
// with its tint and fill amount. The animator finds the target among the components of the
// track's object each time it writes, so targets may come and go.

#include <string_view>

#include "platform/core/Math.h"

namespace turnery {

class AnimatablePropertyTarget {
  public:
    virtual ~AnimatablePropertyTarget() = default;

    /// The name tracks give as their "component", for instance "material".
    virtual std::string_view AnimationTargetName() const = 0;
    /// Writes the colour property `property`; false when the component has no such colour.
    virtual bool SetAnimatedColor(std::string_view property, const Color& value) = 0;
    /// Writes the float property `property`; false when the component has no such float.
    virtual bool SetAnimatedFloat(std::string_view property, float value) = 0;
};

}  // namespace turnery
