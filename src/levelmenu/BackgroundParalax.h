#pragma once
// BackgroundParalax: a background that follows the level menu's scroll position and gives
// way when the view is pulled past an end.
//
// Every physics step its position is the straight-line blend from pos0 to pos1 at the scroll
// position v. At either end it stays at pos0 or pos1, shifted by (1/P − s) × overPullFactor
// along the scroll axis, where P is the page count and s the scroll bar handle's size, which
// shrinks below 1/P while the view is pulled past the end: inwards at the start, outwards
// (subtracted) at the end. An interface object moves its RectTransform's anchored position
// (x and y), any other object its local position.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace turnery {

class LevelMenu;

class BackgroundParalax : public Component {
  public:
    /// Position at scroll position 0.
    Vector3 pos0{0.0f};
    /// Position at scroll position 1.
    Vector3 pos1{0.0f};
    /// Shift per unit of handle shrinkage past an end.
    float overPullFactor = 500.0f;

    /// The position for scroll position `v` and handle size `s` with b = 1/P.
    static Vector3 PositionFor(float v, float s, float b, const Vector3& pos0, const Vector3& pos1,
                               bool horizontal, float overPullFactor);

  protected:
    /// Finds the scene's menu; logs "No LevelMenu Exists." without one.
    void OnStart() override;
    /// Follows the menu; logs "No LevelMenu Exists." every step without one.
    void OnPhysicsStep() override;

  private:
    Ref<LevelMenu> menu_;
};

}  // namespace turnery
