/*
 * Cuts the workpiece with the area the chisel sweeps between two positions. OnStart checks the
 * outline and the objects it depends on, then sets the drag limits and starts the standstill
 * routine. From then on, a frame that finds the transform moved builds the hull of the outline at
 * the previous and current positions, tests its box against the workpiece and passes the polygon
 * on for clipping. OnFrame and the routine share contacting_: OnFrame begins contact and ends it
 * when the overlap is gone, the routine ends it when the chisel rests.
 */
#include "carving/TurningChisel.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "carving/ChiselShape.h"
#include "carving/TouchDragChisel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace turnery {

namespace {

constexpr float kMaxFloat = std::numeric_limits<float>::max();

/// Throws std::logic_error unless every point of `given` (the outline with the offset added)
/// is in range and `outline` (the same without repeated points) is a convex counter-clockwise
/// polygon of at least three points (collinear points allowed); the swept hull is only right
/// for such outlines.
void CheckOutline(const std::vector<Vector2>& given, const std::vector<Vector2>& outline,
                  const std::string& objectName) {
    using Kind = ChiselShape::OutlineFault::Kind;
    std::optional<ChiselShape::OutlineFault> fault;
    // Searched in the full list, so the index in the message is that of the authored point.
    // Indexes from the check below count in the shortened list: in A, A, B the point B is 1, not
    // 2.
    if (const std::optional<std::size_t> i = ChiselShape::FindPointOutOfRange(given)) {
        fault = ChiselShape::OutlineFault{Kind::OutOfRange, *i};
    } else {
        fault = ChiselShape::FindOutlineFault(outline, /*allowStraightCorners=*/true);
    }
    if (!fault) return;
    const std::string chisel = "chisel \"" + objectName + "\": ";
    switch (fault->kind) {
        case Kind::TooFewPoints:
            throw std::logic_error(chisel + "outline has " + std::to_string(outline.size()) +
                                   " points, needs at least 3");
        case Kind::OutOfRange:
            throw std::logic_error(chisel + "outline point " + std::to_string(fault->point) +
                                   " lies outside ±" +
                                   std::to_string(static_cast<int>(kMaxSceneCoordinate)) +
                                   " scene units with the offset added");
        case Kind::RepeatedPoint:
            throw std::logic_error(chisel + "outline point " + std::to_string(fault->point) +
                                   " repeats the point before it");
        case Kind::TurnsRight:
            throw std::logic_error(chisel + "outline turns clockwise at point " +
                                   std::to_string(fault->point) +
                                   "; it must be convex and counter-clockwise");
        case Kind::WindsMoreThanOnce:
            throw std::logic_error(chisel +
                                   "outline winds around more than once; it must be convex");
        case Kind::NotCounterClockwise:
            throw std::logic_error(chisel + "outline must run counter-clockwise (Y up)");
    }
}

}  // namespace

void TurningChisel::OnStart() {
    const std::string& name = gameObject().Name();
    ParticleEffect* particles = particleSystem.Get();
    if (particles == nullptr) {
        throw std::runtime_error("chisel \"" + name + "\": no particle effect assigned");
    }
    particles->Stop();
    const Vector3 position = transform().Position();
    previousPosition_ = currentPosition_ = Vector2(position.x, position.y);

    const ChiselShape* shape = gameObject().GetComponent<ChiselShape>();
    if (shape == nullptr) {
        throw std::runtime_error("chisel \"" + name + "\": no ChiselShape on the object");
    }
    // Repeated points add nothing to the hull but a zero-length side with no direction.
    const std::vector<Vector2> outline = shape->OffsetPoints();
    basePolygon_ = ChiselShape::WithoutRepeatedPoints(outline);
    // The offset is already in this maximum, so the clamp below can subtract it directly from the
    // axis height: axis y 2 and maxY 0.5 give 1.501.
    const float maxY = shape->MaxY();
    CheckOutline(outline, basePolygon_, name);

    chiselDrag_ = gameObject().GetComponent<TouchDragChisel>();
    if (chiselDrag_ == nullptr) {
        throw std::runtime_error("chisel \"" + name + "\": no TouchDragChisel on the object");
    }
    // Meeting the drag first in the list means it moves the chisel before OnFrame, which clears
    // the moved flag in the same frame. The routine would then not see the movement and would
    // count down in the middle of a cut.
    for (const auto& c : gameObject().Components()) {
        if (c.get() == this) break;
        if (c.get() == chiselDrag_) {
            Log::Warning("chisel \"" + name +
                         "\": TouchDragChisel runs before TurningChisel; contact will drop "
                         "during long cuts");
            break;
        }
    }

    TurningController* workpiece = subject.Get();
    if (workpiece == nullptr) {
        throw std::runtime_error("chisel \"" + name +
                                 "\": no subject assigned before the first frame");
    }
    // The top of the outline may rise at most 0.001 above the workpiece's axis line.
    chiselDrag_->clampPositionY = workpiece->transform().Position().y - maxY + 0.001f;

    // Gives the drag its first speed limit. Until this call the limit is 0, which would shorten
    // every finger movement to nothing.
    ContactEnd();
    StartRoutine(PreventContactingWhenPositionNotChanged(kStandstillDuration));
}

void TurningChisel::OnFrame() {
    TurningController* workpiece = subject.Get();
    if (workpiece == nullptr) return;
    if (!transform().HasChanged()) return;
    transform().SetChanged(false);

    const Vector3 position = transform().Position();
    currentPosition_ = Vector2(position.x, position.y);
    BuildClipPolygon(previousPosition_, currentPosition_);
    if (workpiece->OverlapChisel(bound_)) {
        // Also reached after the routine has ended contact at a standstill: the next overlapping
        // move begins it again.
        if (!contacting_) {
            contacting_ = true;
            ContactBegin();
        }
        workpiece->Clip(clipPolygon_);
    } else if (contacting_) {
        contacting_ = false;
        ContactEnd();
    }
    // Updated without contact too, so successive sweeps join without a gap: positions x = 0, 1, 3
    // are swept as 0 to 1, then 1 to 3.
    previousPosition_ = currentPosition_;
}

// Both positions are set together so that the jump is not swept; otherwise the next OnFrame would
// cut everything between the old place and the new one.
void TurningChisel::ChangePosition(const Vector3& position) {
    transform().SetPosition(position);
    currentPosition_ = previousPosition_ = Vector2(position.x, position.y);
}

void TurningChisel::ContactBegin() {
    if (chiselDrag_ != nullptr) chiselDrag_->OnChiselContactBegin();
    if (ParticleEffect* particles = particleSystem.Get()) particles->Play();
}

void TurningChisel::ContactEnd() {
    if (chiselDrag_ != nullptr) chiselDrag_->OnChiselContactEnd();
    if (ParticleEffect* particles = particleSystem.Get()) particles->Stop();
}

// Walks the counter-clockwise outline from m to M at the end position, then from M back to m at
// the begin position, which gives n + 2 vertices when m and M differ. The unit square (0,0),
// (1,0), (1,1), (0,1) moved from (0,0) to (1,0) has m = 0 and M = 2 and yields (0,0), (1,0),
// (2,0), (2,1), (1,1), (0,1).
void TurningChisel::BuildClipPolygon(Vector2 begin, Vector2 end) {
    const std::size_t n = basePolygon_.size();
    const Vector2 d = end - begin;

    // b_m lies furthest to the right of the motion, b_M furthest to its left; strict
    // comparisons let the first index win a tie.
    std::size_t m = 0;
    std::size_t M = 0;
    float smallest = kMaxFloat;
    float largest = -kMaxFloat;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 b = basePolygon_[i];
        const float s = d.x * b.y - d.y * b.x;
        if (s < smallest) {
            smallest = s;
            m = i;
        }
        if (s > largest) {
            largest = s;
            M = i;
        }
    }

    clipPolygon_.clear();
    bound_ = BoundingBox::Empty();
    clipPolygon_.push_back(MathExtension::ToVector2i(basePolygon_[m] + begin));
    // Without motion every product is 0 and both indices stay 0. The polygon is then two equal
    // points and the box stays empty.
    if (m != M) {
        // The leading side of the outline, at the end position.
        for (std::size_t j = m; j != M; j = (j + 1) % n) {
            const Vector2 p = basePolygon_[j] + end;
            clipPolygon_.push_back(MathExtension::ToVector2i(p));
            bound_.Encapsulate(p);
        }
    }
    clipPolygon_.push_back(MathExtension::ToVector2i(basePolygon_[M] + end));
    if (m != M) {
        // The trailing side, at the begin position.
        for (std::size_t j = M; j != m; j = (j + 1) % n) {
            const Vector2 p = basePolygon_[j] + begin;
            clipPolygon_.push_back(MathExtension::ToVector2i(p));
            bound_.Encapsulate(p);
        }
    }
}

// Ends contact at a standstill, which OnFrame cannot do because it returns early when nothing
// moved. Movement refills the timer before the frame time is taken off: with a duration of 0.1 and
// frames of 0.04, still frames leave 0.06, 0.02 and −0.02, so the third ends contact. The timer
// keeps falling afterwards, but contacting_ lets ContactEnd run only once.
Routine TurningChisel::PreventContactingWhenPositionNotChanged(float maxDuration) {
    float time = maxDuration;
    for (;;) {
        if (transform().HasChanged()) time = maxDuration;
        time -= engine().Time().deltaTime;
        if (time < 0.0f && contacting_) {
            contacting_ = false;
            ContactEnd();
        }
        co_await NextFrame{};
    }
}

}  // namespace turnery
