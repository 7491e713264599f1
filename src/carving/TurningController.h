#pragma once
// TurningController: the workpiece on the lathe. It owns the profile, a closed integer polygon
// that is the lengthwise half-section of the wood lying below the lathe axis, and publishes
// its outer edge for the meshes and the accuracy measure.
//
//   controller.ResetState();                       // the rectangular blank
//   if (controller.OverlapChisel(chiselBox))       // cheap first stage
//       controller.Clip(chisel.Polygon());         // polygon difference, then callbacks
//   for (Vector2 e : controller.Edge()) ...        // (x, distance below the axis)
//
// Profile coordinates are the workpiece's local x and y in integer units (MathExtension). A
// present profile is in canonical order: vertex 0 is the left end of its stretch of the axis
// line, vertices 1 … Count−2 run down the left face, along the outer surface and up the right
// face (the edge), vertex Count−1 is the right end of the axis line. After every change the
// edge arrays are refilled in place and the post-change callbacks run before the call returns.
//
// A cut keeps the ring that straddles the lathe's centre and whose closing side lies on the
// axis line, and sends every other piece off as a short-lived object that spins and flies
// away. The centre and the axis line are fixed when the profile is made (the blank's centre;
// for a profile given before the first frame, the workpiece's x and the profile's top), so
// moving the workpiece afterwards (the play flow's animations do) changes nothing about which
// piece stays. The difference itself runs in ProfileClipper.
//
// A cut-off piece is a clone of the object template kDetachedTemplate, which the game
// registers: the template gives it its looks (a TurningController, and for instance a lathe
// mesh builder and a renderer); this controller hands it the ring, the workpiece's material,
// place and sizes, and a physics body that carries it off.

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "carving/BoundingBox.h"
#include "carving/MathExtension.h"
#include "carving/ProfileClipper.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/NativeArray.h"
#include "platform/core/Routine.h"

namespace turnery {

class TurningController : public Component {
  public:
    /// Axial length of the blank, scene units, finite and greater than 0. Authored.
    float width = 1.0f;
    /// Depth of the blank below the axis, scene units, finite and greater than 0. Authored.
    float height = 1.0f;
    /// Segments around the revolved mesh. Authored; read by the lathe mesh builder.
    int circumferenceSegmentCount = 50;
    /// The profile in integer units, owned by this controller: empty at construction, absent
    /// (nullopt) after a cut that left nothing on the lathe.
    std::optional<IntPolygon> polygon = IntPolygon{};

    /// The authored width, scene units.
    float Width() const { return width; }
    /// The authored height, scene units.
    float Height() const { return height; }
    /// The authored segment count around the mesh.
    int CircumferenceSegmentCount() const { return circumferenceSegmentCount; }

    /// (x, −y) of polygon vertices 1 … Count−2, scene units, left end first. Valid until the
    /// next change of the profile.
    const NativeArray<Vector2>& Edge() const { return edge; }
    /// Where the lathe holds the profile, scene units in the workpiece's local frame: the
    /// centre x and the axis y fixed when the profile was made. Meshes of the profile are
    /// drawn relative to it, so they stay whole when the workpiece moves.
    Vector2 LatheOrigin() const;
    /// Path length along Edge() from its first element to element k; element 0 is 0.
    const NativeArray<float>& LengthBuffer() const { return lengthBuffer; }
    /// Box of the polygon side from vertex k+1 to vertex k+2 (y not negated), scene units.
    const NativeArray<BoundingBox>& Bounds() const { return bounds; }

    /// A fresh copy of the edge points, or none when the profile is absent.
    std::optional<std::vector<Vector2>> Points() const;

    /// Appends a callback run after every change of the profile, in the order added.
    void AddPostShapeChangeAction(std::function<void()> callback);
    /// Runs the post-change callbacks. A callback that throws is logged as an error naming
    /// this object; the others still run and the change stands.
    void PostShapeChange();

    /// Replaces the profile by the blank around the workpiece's local position (which becomes
    /// the lathe's centre and axis line), extracts the edge and runs the callbacks. Throws
    /// std::invalid_argument naming the member when width or height is not a finite number
    /// greater than 0 (at start too: the engine then stops this component).
    void ResetState();
    /// True when the box overlaps (inclusively) at least one segment box of the edge.
    bool OverlapChisel(const BoundingBox& chiselBox) const;
    /// Subtracts a swept area (integer units, profile plane) from the profile. The chisel
    /// passes its Polygon(). Does nothing when the profile is absent. Otherwise keeps the ring
    /// whose vertices 1 and Count−2 lie on opposite sides of the lathe's centre and whose
    /// closing side lies on the axis line (the last such ring), sends every other ring off as
    /// a detached piece, drops hole rings (voids inside the wood), then extracts the edge and
    /// runs the callbacks, also when nothing stays. If the library rejects the input the cut
    /// is skipped with a warning and the profile is kept.
    void Clip(const IntPolygon& clipPolygon);

    /// Rebuilds Edge(), LengthBuffer() and Bounds() from the polygon.
    void ExtractEdge();
    /// The flight of one cut-off piece, cloned from kDetachedTemplate; started by Clip on this
    /// controller. Without the template (or with one that has no TurningController) the piece
    /// is dropped and an error naming this object is logged once.
    Routine CreateDetachedObject(IntPolygon ring);

    /// Brings a ring into canonical order: it starts at its vertex with the greatest Y (ties:
    /// the smallest X) and has positive signed area (reversed about vertex 0 if it had not).
    static void ToCanonicalOrder(IntPolygon& ring);

    /// Name of the object template that cut-off pieces are cloned from; the clone carries it.
    static constexpr const char* kDetachedTemplate = "DetachedSubject";

    /// Mass of a detached piece, kilograms.
    static constexpr float kDetachedMass = 1.0f;
    /// Linear drag of a detached piece, per second.
    static constexpr float kDetachedDrag = 1.0f;
    /// Frame time a detached piece flies before it is destroyed, seconds.
    static constexpr float kDetachedLifetime = 7.5f;

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    /// Throws std::invalid_argument when width or height is not a finite number above 0.
    void CheckDimensions() const;
    /// The clone of kDetachedTemplate holding `ring`, placed and sized like this workpiece,
    /// or none (logged once) when the template is missing or unusable.
    GameObject* CloneDetachedPiece(IntPolygon& ring);

    NativeArray<Vector2> edge;
    NativeArray<BoundingBox> bounds;
    NativeArray<float> lengthBuffer;
    std::vector<std::function<void()>> postChangeShapeAction;
    ProfileClipper clipper_;
    // The lathe's centre x and axis line y, integer units, fixed when the profile is made.
    ProfileClipper::Lathe lathe_;
    bool reportedTemplate_ = false;
};

}  // namespace turnery
