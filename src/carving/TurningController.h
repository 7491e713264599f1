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
// A cut keeps the ring that straddles the workpiece's x and sends every other piece off as a
// short-lived object that spins and flies away: a clone of the object template
// kDetachedTemplate, which the game registers. The template gives it its looks (a
// TurningController, and for instance a lathe mesh builder and a renderer); this controller
// hands it the ring, the workpiece's material, place and sizes, and a physics body that
// carries it off.
//
// On a large profile a cut hands the clipping library only the stretch of the edge that the
// cut area's box reaches, closed above it into a small polygon, and splices the result back
// into the rest of the profile (the windowed difference). The library's cost grows steeply
// with the size of its input, while the spliced profile is vertex for vertex the one the
// difference on the whole profile gives; whenever that cannot be shown cheaply for a cut (the
// area reaches the axis line, the stretch is not simple, the result has more than one ring,
// ...) the cut runs the difference on the whole profile instead.

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "carving/BoundingBox.h"
#include "carving/MathExtension.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/NativeArray.h"
#include "platform/Routine.h"

namespace turnery {

class TurningController : public Component {
  public:
    /// Axial length of the blank, scene units. Authored.
    float width = 1.0f;
    /// Depth of the blank below the axis, scene units. Authored.
    float height = 1.0f;
    /// Segments around the revolved mesh. Authored; read by the lathe mesh builder.
    int circumferenceSegmentCount = 50;
    /// The profile in integer units, owned by this controller: empty at construction, absent
    /// (nullopt) after a cut that left nothing on the lathe.
    std::optional<IntPolygon> polygon = IntPolygon{};
    /// Profiles of at least this many vertices are cut through the windowed difference (the
    /// same result, faster on large profiles); 0 tries it on every cut. Tuning value.
    std::size_t windowedClipMinVertices = 400;
    /// False cuts every profile through the difference on the whole profile.
    bool windowedClip = true;

    float Width() const { return width; }
    float Height() const { return height; }
    int CircumferenceSegmentCount() const { return circumferenceSegmentCount; }

    /// (x, −y) of polygon vertices 1 … Count−2, scene units, left end first. Valid until the
    /// next change of the profile.
    const NativeArray<Vector2>& Edge() const { return edge; }
    /// Path length along Edge() from its first element to element k; element 0 is 0.
    const NativeArray<float>& LengthBuffer() const { return lengthBuffer; }
    /// Box of the polygon side from vertex k+1 to vertex k+2 (y not negated), scene units.
    const NativeArray<BoundingBox>& Bounds() const { return bounds; }

    /// A fresh copy of the edge points, or none when the profile is absent.
    std::optional<std::vector<Vector2>> Points() const;

    /// Appends a callback run after every change of the profile, in the order added.
    void AddPostShapeChangeAction(std::function<void()> callback);
    /// Runs the post-change callbacks.
    void PostShapeChange();

    /// Replaces the profile by the blank around the workpiece's local position, extracts the
    /// edge and runs the callbacks.
    void ResetState();
    /// True when the box overlaps (inclusively) at least one segment box of the edge.
    bool OverlapChisel(const BoundingBox& chiselBox) const;
    /// Subtracts a swept area (integer units, profile plane) from the profile. The chisel
    /// passes its Polygon(). Does nothing when the profile is absent. Otherwise keeps the ring
    /// whose vertices 1 and Count−2 lie on opposite sides of the workpiece's x and whose
    /// closing side lies on the axis (the last such ring), sends every other ring off as a
    /// detached piece, drops hole rings (voids inside the wood), then extracts the edge and
    /// runs the callbacks, also when nothing stays. If the library rejects the input the cut
    /// is skipped with a warning and the profile is kept.
    void Clip(const IntPolygon& clipPolygon);
    /// Cuts so far whose difference ran on a window of the profile (a diagnostic).
    std::size_t WindowedCutCount() const { return windowedCutCount_; }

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
    /// True when the ring is the piece that stays on the lathe (see Clip).
    bool Straddles(const IntPolygon& ring, IntPoint centre) const;
    /// Fills clipResult_ with the difference polygon − clipPolygon computed on a window of the
    /// profile; false (clipResult_ then holds anything) when the window cannot be shown to give
    /// exactly what the difference on the whole profile gives.
    bool WindowedDifference(const IntPolygon& clipPolygon);
    /// True when no two of the ring's sides that share no vertex come within a few integer
    /// units of each other (then the library gives them back as they are).
    bool SidesApart(const IntPolygon& ring);
    /// SidesApart of the profile, remembered for the last profile checked (a cut that
    /// removes nothing leaves the profile as it was).
    bool ProfileSidesApart();
    /// Fills clipResult_ with the difference on the whole profile; false (with a warning)
    /// when the library rejects the input or fails.
    bool FullDifference(const IntPolygon& clipPolygon);
    /// Replaces the profile by the straddling ring of clipResult_, sends the other outer
    /// rings off, extracts the edge and runs the callbacks.
    void KeepAndSendOff();
    /// The clone of kDetachedTemplate holding `ring`, placed and sized like this workpiece,
    /// or none (logged once) when the template is missing or unusable.
    GameObject* CloneDetachedPiece(IntPolygon& ring);

    NativeArray<Vector2> edge;
    NativeArray<BoundingBox> bounds;
    NativeArray<float> lengthBuffer;
    std::vector<std::function<void()>> postChangeShapeAction;
    // Reused by every cut so that a cut allocates only when the result grows.
    ClipperLib::Paths clipResult_;
    // Scratch of the windowed difference, reused likewise.
    IntPolygon windowSubject_;
    ClipperLib::Paths windowClip_;
    std::vector<std::pair<double, double>> windowRanges_;
    std::vector<ClipperLib::cInt> windowLevels_;
    std::size_t windowedCutCount_ = 0;
    // The profile last checked by ProfileSidesApart and the outcome, and SidesApart's
    // scratch.
    IntPolygon apartProfile_;
    bool apartKnown_ = false;
    std::vector<std::size_t> columnStart_;
    std::vector<std::size_t> columnFill_;
    std::vector<std::size_t> columnSides_;
    bool reportedTemplate_ = false;
};

}  // namespace turnery
