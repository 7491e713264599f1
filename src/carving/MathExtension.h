#pragma once
// MathExtension: the scale between scene units and the clipping library's integer units, the
// conversions between float vectors and integer points, and a few stateless 2D vector helpers.
//
//   IntPoint p = MathExtension::ToVector2i(Vector2(0.1f, -0.1f));   // (409, -409)
//   Vector2  v = MathExtension::ToVector2(p);                        // (0.0998535, -0.0998535)
//
// Float to integer multiplies by CliperLibRatio in single precision and truncates toward zero
// (a product beyond the 64-bit range gives the nearest end, NaN gives 0); integer to float
// rounds to the nearest float and divides. Nothing here allocates.

#include <polyclipping/clipper.hpp>

#include "platform/core/Math.h"

namespace turnery {

/// The clipping library's point: signed 64-bit X and Y in integer units.
using IntPoint = ClipperLib::IntPoint;
/// A closed ring of integer points; the last vertex joins the first and is not repeated.
using IntPolygon = ClipperLib::Path;

class MathExtension {
  public:
    /// Integer units per scene unit. Set once for the process; nothing changes it.
    static inline float CliperLibRatio = 4096.0f;

    /// Vectors not longer than this normalise to zero (the engine's rule).
    static constexpr float kNormalizeEpsilon = 0.00001f;

    /// (trunc(x·R), trunc(y·R)), the product taken in single precision; saturated to the
    /// 64-bit range, 0 for NaN.
    static IntPoint ToVector2i(Vector2 p);
    /// The same from x and y; z is ignored.
    static IntPoint ToVector2i(Vector3 p);
    /// (float(X) / R, float(Y) / R).
    static Vector2 ToVector2(IntPoint p);
    /// (float(X) / R, float(Y) / R, 0).
    static Vector3 ToVector3(IntPoint p);
    /// (x, y) of a 3D vector.
    static Vector2 ToVector2(Vector3 p) { return {p.x, p.y}; }
    /// (x, y, 0).
    static Vector3 ToVector3(Vector2 p) { return {p.x, p.y, 0.0f}; }

    /// v turned a quarter turn counter-clockwise: (−y, x).
    static Vector2 Cross(Vector2 v) { return {-v.y, v.x}; }
    /// Cross of v normalised; zero when v is kNormalizeEpsilon long or shorter.
    static Vector2 CrossWithNormalization(Vector2 v) { return Cross(Normalize(v)); }
    /// The length of v. The caller's vector is not changed.
    static float NormalizeOutLength(Vector2 v);
    /// v shortened to `limit` when it is longer; otherwise unchanged.
    static Vector2 LimitLength(Vector2 v, float limit);

    /// v divided by its length, or zero when the length is kNormalizeEpsilon or less.
    static Vector2 Normalize(Vector2 v);
    /// The same for a 3D vector.
    static Vector3 Normalize(Vector3 v);
};

}  // namespace turnery
