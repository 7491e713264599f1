/*
 * Builds the triangles of a turned piece from its outline. Fill drops repeated points, finds the
 * centring shift, and tabulates one turn of sines and cosines that the side rings and the end
 * discs share. The rings go in first, because their indices count from vertex 0, and the two discs
 * are appended after them with vertices of their own. HalfExtent measures the same outline without
 * building anything.
 */
#include "showroom/PieceMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "carving/MathExtension.h"
#include "geometry/OutlineRings.h"

namespace turnery {

Vector2 PieceMesh::HalfExtent(const std::vector<Vector2>& profile) {
    if (profile.empty()) return Vector2(0.0f);
    float minX = profile.front().x, maxX = minX, maxR = 0.0f;
    for (const Vector2& p : profile) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        maxR = std::max(maxR, p.y);
    }
    // For x from -30 to 50 the half length is 40. Fill moves the middle, 10, to zero, so the box
    // reaches equally far both ways.
    return {0.5f * (maxX - minX), maxR};
}

void PieceMesh::Fill(Mesh& mesh, const std::vector<Vector2>& profile, const Settings& settings) {
    // Cleared before the early return below, so a profile too short to draw leaves an empty mesh
    // and not the previous piece.
    mesh.Clear();
    // Repeated points dropped: a side of no length has no direction to light.
    std::vector<Vector2> outline;
    outline.reserve(profile.size());
    for (const Vector2& p : profile) {
        if (outline.empty() || outline.back() != p) outline.push_back(p);
    }
    if (outline.size() < 2) return;
    // Fewer than three segments cannot enclose a solid.
    const int segments = std::max(3, settings.segments);
    const auto s = static_cast<std::size_t>(segments);
    const float width = settings.width > 0.0f ? settings.width : 1.0f;
    float minX = profile.front().x, maxX = minX;
    for (const Vector2& p : profile) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    const float middle = 0.5f * (minX + maxX);
    // The paint layout is measured from the first point, while the centring uses the middle of the
    // x range; the two origins are separate.
    const float startX = profile.front().x;

    // One sample more than there are segments: the last lies where the first does but carries v =
    // 0.8 instead of 0, so the last segment does not run back across the whole paint.
    std::vector<float> sines(s + 1), cosines(s + 1);
    for (std::size_t j = 0; j <= s; ++j) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(s);
        sines[j] = std::sin(angle);
        cosines[j] = std::cos(angle);
    }
    std::vector<Vector3>& positions = mesh.EditPositions();
    std::vector<Vector3>& normals = mesh.EditNormals();
    std::vector<Vector2>& uv0 = mesh.EditUV(0);
    std::vector<Vector2>& uv1 = mesh.EditUV(1);
    std::vector<std::uint32_t>& indices = mesh.EditIndices();

    auto ring = [&](Vector2 point, Vector2 sideNormal) {
        // With a width of 90, a point 45 past the start gets u = 0.1 + 0.8 * 0.5 = 0.5.
        const float u = 0.1f + 0.8f * (point.x - startX) / width;
        for (std::size_t j = 0; j <= s; ++j) {
            positions.emplace_back(point.x - middle, point.y * sines[j], point.y * cosines[j]);
            normals.emplace_back(sideNormal.x, sideNormal.y * sines[j], sideNormal.y * cosines[j]);
            uv0.emplace_back(u, 0.8f * static_cast<float>(j) / static_cast<float>(s));
            uv1.emplace_back(0.0f, point.y / width);
        }
    };
    // The lathe's rings: smooth along curves, two rings at each sharp corner.
    OutlineRings rings;
    const auto ringSize = static_cast<std::uint32_t>(s + 1);
    std::uint32_t k = 0;
    for (const OutlineRings::Ring& r : rings.Build(outline)) {
        ring(outline[static_cast<std::size_t>(r.point)], MathExtension::Normalize(r.normal));
        // A ring is joined to the one before it unless it is marked as a crease; then a new strip
        // starts, and the corner keeps two separate normals.
        if (k > 0 && r.crease == 0) {
            for (std::uint32_t j = 0; j < s; ++j) {
                // p lies on the previous ring and q on this one at the same angle; the two
                // triangles fill the quad up to the next angle.
                const std::uint32_t p = (k - 1) * ringSize + j;
                const std::uint32_t q = k * ringSize + j;
                indices.insert(indices.end(), {p, q, p + 1, p + 1, q, q + 1});
            }
        }
        // Counts creased rings too, since each ring adds ringSize vertices whether or not it is
        // joined.
        ++k;
    }
    // The end discs, facing −x and +x.
    auto cap = [&](Vector2 point, float facing, float u) {
        // Taken before the vertices are added, so the centre has this index and rim vertex j is at
        // centre + 1 + j.
        const auto centre = static_cast<std::uint32_t>(positions.size());
        positions.emplace_back(point.x - middle, 0.0f, 0.0f);
        normals.emplace_back(facing, 0.0f, 0.0f);
        uv0.emplace_back(u, 0.9f);
        uv1.emplace_back(0.0f, 0.0f);
        for (std::size_t j = 0; j <= s; ++j) {
            positions.emplace_back(point.x - middle, point.y * sines[j], point.y * cosines[j]);
            normals.emplace_back(facing, 0.0f, 0.0f);
            uv0.emplace_back(u + 0.09f * cosines[j], 0.9f + 0.09f * sines[j]);
            uv1.emplace_back(0.0f, 0.0f);
            if (j < s) {
                const auto rim = static_cast<std::uint32_t>(centre + 1 + j);
                // The order is swapped between the ends so that both discs wind to face outwards,
                // as the sides do for an outline running towards +x.
                indices.insert(indices.end(), {centre, facing < 0.0f ? rim : rim + 1,
                                               facing < 0.0f ? rim + 1 : rim});
            }
        }
    };
    // The discs span v from 0.81 to 0.99, clear of the side band, which ends at 0.8.
    cap(outline.front(), -1.0f, 0.1f);
    cap(outline.back(), 1.0f, 0.9f);
}

}  // namespace turnery
