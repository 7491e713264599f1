#pragma once
// TouchDragChisel: lets the player drag the chisel with one finger in the plane of the lathe.
//
// A drag begins only with a touch that starts within `dragRadius` of the chisel, or anywhere
// below `grabBelowY` (the game's lower screen area, where the thumb rests), and not over the
// interface. While it lasts, each moved (or ended) phase of the first touch moves the
// chisel by the finger's movement since the last applied move, cut to `maxDragSpeed` per frame;
// any movement beyond the limit is dropped, so the chisel lags behind a fast finger. The chisel
// never rises above `clampPositionY`, which the chisel component writes before its first frame
// from the workpiece's axis. The limits are distances per frame: no frame time enters the drag.
// While TouchUtility's switch is off every touch is ignored and a drag in progress stays as
// it was.
//
// Touches reach the lathe plane through the main camera: the screen point is put at the
// camera's distance from z = 0 and converted to the world, which for a camera on −z looking
// along +z lands on the plane z = 0.

#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace turnery {

class TouchDragChisel : public Component {
  public:
    /// A drag must begin within this distance of the chisel, scene units.
    float dragRadius = 0.1f;
    /// A drag also begins with a touch whose lathe-plane point lies below this y, anywhere
    /// across, scene units. The drag moves the chisel by the finger's movement, so the finger
    /// need not be on the blade. The default (lowest float) leaves only `dragRadius`.
    float grabBelowY = std::numeric_limits<float>::lowest();
    /// Largest movement per frame while not cutting, scene units.
    float maxDragSpeedNormal = 0.25f;
    /// Largest movement per frame while cutting, scene units.
    float maxDragSpeedContact = 0.08f;
    /// Upper limit of the chisel's local y, scene units; written by the chisel before its first
    /// frame. No limit until then.
    float clampPositionY = std::numeric_limits<float>::max();

    /// The chisel started cutting: moves are limited to `maxDragSpeedContact`.
    void OnChiselContactBegin() { maxDragSpeed_ = maxDragSpeedContact; }
    /// The chisel stopped cutting: moves are limited to `maxDragSpeedNormal`.
    void OnChiselContactEnd() { maxDragSpeed_ = maxDragSpeedNormal; }

    /// The current limit per frame, scene units; 0 until the chisel's first frame.
    float MaxDragSpeed() const { return maxDragSpeed_; }
    /// True while a drag that began on the chisel is in progress.
    bool Touched() const { return touched_; }
    /// The finger's world point (x, y) at the last applied move, scene units.
    Vector2 PreviousTouchPoint() const { return previousTouchPoint_; }
    /// z of the main camera's world position, read before the first frame.
    float MainCameraZPos() const { return mainCameraZPos_; }

  protected:
    /// Finds the main camera (a configuration error when there is none).
    void OnStart() override;
    /// The drag update.
    void OnFrame() override;

  private:
    /// The touch's point on the lathe plane, (x, y) in world units.
    Vector2 WorldPoint(Vector2 screenPosition) const;

    Ref<Camera> mainCamera_;
    float mainCameraZPos_ = 0.0f;
    bool touched_ = false;
    Vector2 previousTouchPoint_{0.0f};
    float maxDragSpeed_ = 0.0f;
};

}  // namespace turnery
