#pragma once
// ProfileClipper: one cut of a workpiece profile, as a plain module (no engine, no objects).
//
//   ProfileClipper clipper;                                  // keep it: its buffers are reused
//   const ProfileClipper::Lathe lathe{.centreX = 0, .axisY = profile[0].Y};
//   if (ProfileClipper::Result* cut = clipper.Cut(profile, sweptArea, lathe)) {
//       cut->kept      // the ring that stays on the lathe, or none
//       cut->cutOff    // every other piece, in the library's order
//   } else {
//       clipper.Failure()                                    // why the library refused
//   }
//
// A cut is the difference profile − area under the non-zero rule (Clipper). Every outer ring
// of the result is brought into canonical order: it starts at its vertex with the greatest Y
// (ties: the smallest X) and runs counter-clockwise with Y up. Hole rings (voids inside the
// wood) are dropped. A ring qualifies to stay when its vertices 1 and Count−2 lie strictly on
// opposite sides of the lathe's centre x and its closing side (from vertex Count−1 back to
// vertex 0) lies on the axis line. The one that stays is the qualifying ring of the largest
// area (the first of equal ones in result order); every other ring is cut off. All
// coordinates are integer units.

#include <optional>
#include <string>
#include <vector>

#include "carving/MathExtension.h"

namespace turnery {

class ProfileClipper {
  public:
    /// Where the lathe holds the piece, integer units.
    struct Lathe {
        /// x that the kept ring's first and last edge vertices must lie on both sides of.
        ClipperLib::cInt centreX = 0;
        /// y of the axis line, on which the kept ring's closing side must lie.
        ClipperLib::cInt axisY = 0;
    };

    /// What one cut left, owned by the clipper until its next cut; the caller may move the
    /// rings out.
    struct Result {
        /// The ring that stays on the lathe, canonical; none when no ring qualifies.
        std::optional<IntPolygon> kept;
        /// Every other outer ring, canonical, in the library's order.
        std::vector<IntPolygon> cutOff;
    };

    /// Subtracts `area` from `profile`. The result (the caller may move its rings out), or
    /// none when the library rejected the input (coordinates beyond its range) or failed;
    /// Failure() then says why. The profile itself is not changed.
    Result* Cut(const IntPolygon& profile, const IntPolygon& area, const Lathe& lathe);
    /// Why the last Cut returned none; empty after a cut that ran.
    const std::string& Failure() const { return failure_; }

    /// True when the canonical ring is the piece that stays on `lathe` (see above).
    static bool Straddles(const IntPolygon& ring, const Lathe& lathe);
    /// Brings a ring into canonical order (reversed about vertex 0 when its area is negative).
    static void ToCanonicalOrder(IntPolygon& ring);

  private:
    ClipperLib::Paths rings_;
    Result result_;
    std::string failure_;
};

}  // namespace turnery
