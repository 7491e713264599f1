#pragma once
// PieceMesh: the mesh a kept piece is drawn with, in the lathe mesh's paint layout, so that the
// paint it was judged with lies where it was painted.
//
//   auto mesh = std::make_shared<Mesh>();
//   PieceMesh::Fill(*mesh, piece.profile, {.width = 90, .segments = 50});
//
// The outline (x, r) is revolved about the local x axis ((x, r·sin θ, r·cos θ), θ = 2πj/S) and
// closed by a flat disc at each end. The rings and their normals are the lathe's
// (OutlineRings): along a curve each point's ring takes the direction of the outline a unit
// either side of it, so the piece shades smooth; a sharp corner (a shoulder, a V groove) gets
// two rings, one with each side's normal, and the ends meet their discs at a crease, so those
// edges stay crisp. UV channel 0 is the paint layout: the lateral band
// u = 0.1 + 0.8·(x − x₀)/width, v = 0.8·j/S, the caps as discs of radius 0.09 around (0.1, 0.9)
// and (0.9, 0.9). The mesh is centred on the middle of its x range.

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace turnery {

class PieceMesh {
  public:
    struct Settings {
        /// The blank's axial length the paint layout spans, scene units.
        float width = 90.0f;
        /// Segments around the axis.
        int segments = 50;
    };

    /// Refills `mesh` with the piece of `profile`; clears it when the profile has fewer than
    /// two distinct points.
    static void Fill(Mesh& mesh, const std::vector<Vector2>& profile, const Settings& settings);
    /// The smallest box around the profile's solid, centred as Fill centres it: half its
    /// length along x, and its largest radius.
    static Vector2 HalfExtent(const std::vector<Vector2>& profile);
};

}  // namespace turnery
