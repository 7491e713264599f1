#pragma once
// WorldLabel: keeps an interface element over a point of the 3D scene, so a label names what
// it stands by (the finished piece, the target beside it) wherever the camera shows it.
//
//   label.AddConfiguredComponent<WorldLabel>([&](WorldLabel& w) {
//       w.target = &piece; w.worldOffset = {0, 20, 0}; w.canvas = &canvas; });
//
// Every frame after the updates (and when it shows) it puts its RectTransform's pivot at the
// screen point of the target's world position plus worldOffset, in the canvas's reference
// pixels: anchored at the lower-left corner of its parent, which should cover the canvas.
// The camera is the given one, else the engine's main camera; without a target, a camera or
// a canvas it leaves the element where it is.

#include "platform/render/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"

namespace turnery {

class WorldLabel : public Component {
  public:
    /// The scene object the element follows. Authored.
    ObjectRef target;
    /// Added to the target's world position, world units.
    Vector3 worldOffset{0.0f};
    /// The camera that shows the target; none uses the main camera. Authored.
    Ref<Camera> camera;
    /// The canvas the element lies on, for its scale. Authored.
    Ref<ui::Canvas> canvas;

    /// Moves the element over the target now.
    void Place();

  protected:
    void OnEnable() override { Place(); }
    void OnLateFrame() override { Place(); }
};

}  // namespace turnery
