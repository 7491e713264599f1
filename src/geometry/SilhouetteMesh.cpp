/*
 * Turns a profile line into interleaved vertex pairs, joins neighbouring pairs with two triangles
 * and replaces the mesh's contents.
 */
#include "geometry/SilhouetteMesh.h"

#include <cstdint>
#include <vector>

namespace turnery {

void SilhouetteMesh::Fill(Mesh& mesh, std::span<const Vector2> points, Vector2 origin) {
    const std::size_t n = points.size();
    std::vector<Vector3> positions;
    positions.reserve(2 * n);
    for (const Vector2& p : points) {
        // Subtracting before y is negated puts the mirror line at origin.y: y 3 with origin.y 1
        // gives 2 and -2.
        const Vector2 d = p - origin;
        positions.emplace_back(d.x, d.y, 0.0f);
        positions.emplace_back(d.x, -d.y, 0.0f);
    }
    std::vector<std::uint32_t> indices;
    // For n = 0 the unsigned 6 * n - 6 would wrap to a huge reserve.
    if (n >= 2) {
        indices.reserve(6 * n - 6);
        for (std::uint32_t i = 1; i < n; ++i) {
            indices.insert(indices.end(), {2 * i - 2, 2 * i, 2 * i - 1});
            indices.insert(indices.end(), {2 * i - 1, 2 * i, 2 * i + 1});
        }
    }
    mesh.Clear();
    mesh.SetPositions(positions);
    mesh.SetIndices(indices);
}

}  // namespace turnery
