#pragma once
// TurningChisel: the cutting part of a chisel object.
//
// Every frame in which the chisel's transform was written, it builds the hull that its outline
// swept from the previous to the current position (an integer polygon, Polygon()), asks the
// workpiece (`subject`) for the cheap box test and, on contact, has it subtract the hull. The
// contact state switches the chip particles and the drag control's speed limit; a routine ends
// contact when the chisel has stood still for half a second. ChangePosition moves the chisel
// without cutting.
//
// The object must carry a ChiselShape (the outline) and a TouchDragChisel (the drag control),
// and the subject must be assigned before the chisel's first frame.
//
// Order of the per-frame updates: add TurningChisel to the object before TouchDragChisel. The
// chisel then reads the moved flag before the drag writes it, so a drag move is cut in the
// frame after it, and the standstill routine (which runs after all per-frame updates) sees
// every move's flag: contact lasts through continuous cutting and ends 0.5 s after the last
// move. In the other order the routine would never see the flag, and contact would drop every
// frame after half a second of cutting, letting the chisel run at its normal speed through the
// wood. OnStart warns when it finds the drag control ahead of the chisel.

#include <vector>

#include "carving/BoundingBox.h"
#include "carving/MathExtension.h"
#include "carving/TurningController.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/ParticleEffect.h"

namespace turnery {

class TouchDragChisel;

class TurningChisel : public Component {
  public:
    /// The chips effect, playing while in contact. Authored; required.
    Ref<ParticleEffect> particleSystem;
    /// The workpiece this chisel cuts; assigned before the chisel's first frame.
    Ref<TurningController> subject;

    /// How long the chisel may stand still before contact ends, seconds.
    static constexpr float kStandstillDuration = 0.5f;

    /// The workpiece this chisel cuts; none when unassigned or destroyed.
    Ref<TurningController> Subject() const { return subject; }
    /// Assigns the workpiece to cut; before the chisel's first frame, which reads it.
    void SetSubject(Ref<TurningController> controller) { subject = controller; }

    /// The area swept by the last move, integer units; read by TurningController::Clip.
    const IntPolygon& Polygon() const { return clipPolygon_; }
    /// Box of the swept area (the two joining vertices excluded), scene units.
    const BoundingBox& Bound() const { return bound_; }
    /// True while the chisel is in contact with the workpiece.
    bool Contacting() const { return contacting_; }
    /// `points` + `offset` of the ChiselShape without repeated points, built before the first
    /// frame.
    const std::vector<Vector2>& BasePolygon() const { return basePolygon_; }
    /// (x, y) of the chisel's position in the current move.
    Vector2 CurrentPosition() const { return currentPosition_; }
    /// (x, y) of the chisel's position at the end of the last processed move.
    Vector2 PreviousPosition() const { return previousPosition_; }
    /// The drag control on the same object, found before the first frame.
    TouchDragChisel* ChiselDrag() const { return chiselDrag_; }

    /// Moves the chisel without cutting: the next update sweeps from the new position to itself,
    /// which cuts nothing and ends contact.
    void ChangePosition(const Vector3& position);
    /// Slows the drag to its contact speed and starts the chips.
    void ContactBegin();
    /// Returns the drag to its normal speed and stops the chips.
    void ContactEnd();
    /// Builds Polygon() and Bound(): the hull of the outline moved from begin to end.
    void BuildClipPolygon(Vector2 begin, Vector2 end);

  protected:
    /// Reads the outline, finds the drag control, sets its clamp from the subject's axis, ends
    /// contact and starts the standstill routine. Throws on a configuration error.
    void OnStart() override;
    /// Sweeps and cuts when the chisel moved.
    void OnFrame() override;

  private:
    /// Ends contact once the moved flag has stayed clear for maxDuration seconds.
    Routine PreventContactingWhenPositionNotChanged(float maxDuration);

    TouchDragChisel* chiselDrag_ = nullptr;
    std::vector<Vector2> basePolygon_;
    IntPolygon clipPolygon_;
    Vector2 currentPosition_{0.0f};
    Vector2 previousPosition_{0.0f};
    BoundingBox bound_ = BoundingBox::Empty();
    bool contacting_ = false;
};

}  // namespace turnery
