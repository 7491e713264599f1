#pragma once
// RevolvedSolid: the closed triangle mesh of a turned piece, for a 3D printer.
//
//   RevolvedSolid solid = RevolvedSolid::Build(piece.profile, 128);
//   solid.Volume();                            // ≈ RevolvedSolid::VolumeOfRevolution(profile)
//   StlFile::Write(solid, "vase.stl");
//
// The outline (x, r) is revolved about the x axis (the point at angle θ is
// (x, r·sin θ, r·cos θ)) and closed by flat discs at both ends: the closed outline runs from
// (x₀, 0) on the axis through the profile to (xₙ, 0), and back along the axis. A point on the
// axis becomes one vertex (a pole), not a ring of equal ones, so no triangle is degenerate;
// repeated points are dropped. A point nearer the axis than kMinRadius but not on it is moved
// out to kMinRadius: far below what a printer can make, and it keeps the triangles beside a
// neck turned almost through wide enough that a program reading the file in single precision
// finds the normals written in it. Every edge belongs to exactly two triangles, once in each
// direction, and the triangles are wound counter-clockwise seen from outside (normals point
// out). Units are those of the profile (scene units, one millimetre each).

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace turnery {

class RevolvedSolid {
  public:
    /// Corners of the triangles, shared by index.
    std::vector<Vector3> vertices;
    /// Three indices into `vertices` a triangle, counter-clockwise from outside.
    std::vector<std::uint32_t> indices;

    /// Smallest distance from the axis of a point not on it, millimetres.
    static constexpr float kMinRadius = 0.01f;
    /// Segments around the axis of the exported solid.
    static constexpr int kDefaultSegments = 128;

    /// The solid of `profile` with `segments` (at least 3) around the axis. An outline with no
    /// area (fewer than two distinct points off the axis) gives an empty solid. Throws
    /// std::invalid_argument for fewer than 3 segments.
    static RevolvedSolid Build(const std::vector<Vector2>& profile, int segments = kDefaultSegments);

    /// Number of triangles.
    std::size_t TriangleCount() const { return indices.size() / 3; }
    /// The unit normal of triangle `t` from its winding.
    Vector3 Normal(std::size_t t) const;
    /// Enclosed volume from the triangles (divergence theorem), cubic units.
    double Volume() const;

    /// The exact volume of revolution of the closed outline of `profile` (Pappus: 2π times the
    /// outline's area times its centroid's distance from the axis), cubic units.
    static double VolumeOfRevolution(const std::vector<Vector2>& profile);
};

}  // namespace turnery
