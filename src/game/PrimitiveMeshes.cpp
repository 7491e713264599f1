/*
 * Builds solids by pushing vertices with their normals and UVs into a local Builder, joining them
 * by index, and handing the collected arrays to a new Mesh. The shape methods settle positions and
 * outward normals; Builder::Triangle derives the winding from those normals, so a wrong normal
 * also turns the front face the wrong way. Vertices are repeated wherever a normal or UV has to
 * break, as at box edges, cap rims and the seam where u ends at 1 and starts again at 0.
 */
#include "game/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace turnery {
namespace {

constexpr float kPi = 3.14159265f;

/// Collects vertices and triangles, and winds each triangle so that it faces along the
/// normals of its corners (clockwise seen from that side).
struct Builder {
    // The three vertex arrays grow in step, so one index addresses the same corner in each. Add
    // vertices through Vertex to keep it so.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    // The indices must come from earlier Vertex calls, since positions and normals are read here.
    // Callers may list the corners in either direction. A triangle without area has a zero cross
    // product and keeps the order it was given.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 faceNormal =
            glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        const Vector3 outward = normals[a] + normals[b] + normals[c];
        // In the engine's left-handed frame a clockwise triangle's cross product points
        // towards the viewer, which is where its normals should point.
        if (glm::dot(faceNormal, outward) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    std::shared_ptr<Mesh> Done() {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetPositions(positions);
        mesh->SetNormals(normals);
        mesh->SetUV(0, uvs);
        mesh->SetIndices(indices);
        return mesh;
    }
};

}  // namespace

std::shared_ptr<Mesh> PrimitiveMeshes::Box(const Vector3& size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    // Each face gets four vertices of its own, 24 in all, so the normals stay flat up to the
    // edges. The other two axes follow cyclically: for axis 1 (y), u is 2 (z) and v is 0 (x).
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vector3 n(0.0f);
            n[axis] = side;
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            std::uint32_t corner[4];
            for (int i = 0; i < 4; ++i) {
                // The corners go round the face as (-,-), (+,-), (+,+), (-,+), so the diagonal
                // from 0 to 2 splits it in two. On the negative sides this order runs the wrong
                // way and Triangle swaps it.
                const float su = (i == 1 || i == 2) ? 1.0f : -1.0f;
                const float sv = (i >= 2) ? 1.0f : -1.0f;
                Vector3 p(0.0f);
                p[axis] = side * h[axis];
                p[u] = su * h[u];
                p[v] = sv * h[v];
                corner[i] = b.Vertex(p, n, {su * 0.5f + 0.5f, sv * 0.5f + 0.5f});
            }
            b.Triangle(corner[0], corner[1], corner[2]);
            b.Triangle(corner[0], corner[2], corner[3]);
        }
    }
    return b.Done();
}

std::shared_ptr<Mesh> PrimitiveMeshes::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Builder b;
    const float top = height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        // The last side ends at angle 0 itself, so the seam closes exactly.
        const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 =
            2.0f * kPi * static_cast<float>((i + 1) % segments) / static_cast<float>(segments);
        const Vector3 n0(std::cos(a0), 0.0f, std::sin(a0));
        const Vector3 n1(std::cos(a1), 0.0f, std::sin(a1));
        const float u0 = static_cast<float>(i) / static_cast<float>(segments);
        // Unlike the angle, u is not wrapped: with 4 segments the last side runs from 0.75 to 1,
        // not back to 0, which would squeeze the whole texture into it.
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        const auto p = b.Vertex(n0 * radius + Vector3(0, -top, 0), n0, {u0, 0});
        const auto q = b.Vertex(n1 * radius + Vector3(0, -top, 0), n1, {u1, 0});
        const auto r = b.Vertex(n1 * radius + Vector3(0, top, 0), n1, {u1, 1});
        const auto s = b.Vertex(n0 * radius + Vector3(0, top, 0), n0, {u0, 1});
        b.Triangle(p, q, r);
        b.Triangle(p, r, s);
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 n(0.0f, side, 0.0f);
            // The caps need vertices of their own because their normals point along y. Each side
            // thus adds 4 wall and 6 cap vertices, 160 for the default 16 segments.
            const auto c = b.Vertex({0.0f, side * top, 0.0f}, n, {0.5f, 0.5f});
            const auto e0 = b.Vertex(n0 * radius + Vector3(0, side * top, 0), n, {u0, 0});
            const auto e1 = b.Vertex(n1 * radius + Vector3(0, side * top, 0), n, {u1, 0});
            b.Triangle(c, e0, e1);
        }
    }
    return b.Done();
}

std::shared_ptr<Mesh> PrimitiveMeshes::Sphere(float radius, int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        // Poles and the seam are placed exactly, so the surface closes without slivers.
        const float polar = kPi * static_cast<float>(r) / static_cast<float>(rings);
        const float sinPolar = (r == 0 || r == rings) ? 0.0f : std::sin(polar);
        const float cosPolar = r == 0 ? 1.0f : r == rings ? -1.0f : std::cos(polar);
        // The last column repeats the positions of the first but carries u = 1. The defaults of 12
        // rings and 18 segments give 13 rows of 19 vertices, 247 in all.
        for (int s = 0; s <= segments; ++s) {
            const float around =
                2.0f * kPi * static_cast<float>(s % segments) / static_cast<float>(segments);
            const Vector3 n(sinPolar * std::cos(around), cosPolar, sinPolar * std::sin(around));
            b.Vertex(n * radius, n,
                     {static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a =
                static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            const std::uint32_t c = a + row;
            // In the first band a and a + 1 meet at the pole, in the last one c and c + 1 do, so
            // each of these bands leaves out its collapsed triangle. The defaults give 396
            // triangles.
            if (r > 0) b.Triangle(a, a + 1, c);
            if (r + 1 < rings) b.Triangle(a + 1, c + 1, c);
        }
    }
    return b.Done();
}

std::shared_ptr<Mesh> PrimitiveMeshes::Turned(const std::vector<Vector2>& profile, int segments) {
    segments = std::max(segments, 3);
    Builder b;
    // Written as k + 1 < size because size - 1 would wrap round for an empty profile.
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        const Vector2 top = profile[k];
        const Vector2 bottom = profile[k + 1];
        const Vector2 d = bottom - top;
        const float length = glm::length(d);
        if (length <= 0.0f) continue;
        // Outward in the (radius, y) plane: to the right of a profile that runs downwards.
        const Vector2 n2(-d.y / length, d.x / length);
        for (int i = 0; i < segments; ++i) {
            const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            const float a1 =
                2.0f * kPi * static_cast<float>((i + 1) % segments) / static_cast<float>(segments);
            const Vector3 r0(std::cos(a0), 0.0f, std::sin(a0));
            const Vector3 r1(std::cos(a1), 0.0f, std::sin(a1));
            const Vector3 n0 = r0 * n2.x + Vector3(0.0f, n2.y, 0.0f);
            const Vector3 n1 = r1 * n2.x + Vector3(0.0f, n2.y, 0.0f);
            const float u0 = static_cast<float>(i) / static_cast<float>(segments);
            const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
            // v is the profile's y as it stands, not scaled to 0..1, so the texture keeps its
            // scale along y and repeats or clamps as its sampling decides.
            const auto p = b.Vertex(r0 * top.x + Vector3(0, top.y, 0), n0, {u0, top.y});
            const auto q = b.Vertex(r1 * top.x + Vector3(0, top.y, 0), n1, {u1, top.y});
            const auto r = b.Vertex(r1 * bottom.x + Vector3(0, bottom.y, 0), n1, {u1, bottom.y});
            const auto s = b.Vertex(r0 * bottom.x + Vector3(0, bottom.y, 0), n0, {u0, bottom.y});
            // A band that starts or ends on the axis is a fan; skip its zero-area half.
            if (top.x > 0.0f) b.Triangle(p, q, r);
            if (bottom.x > 0.0f) b.Triangle(p, r, s);
        }
    }
    return b.Done();
}

}  // namespace turnery
