/*
 * Turns a profile into a closed, outward-facing triangle mesh and measures volumes two ways. Build
 * and VolumeOfRevolution both start from ClosedOutline, so they agree on which points count. Build
 * makes the vertices point by point, joins neighbouring points with triangles, and then uses the
 * sign of Volume to decide whether the winding must be reversed.
 */
#include "showroom/RevolvedSolid.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace turnery {

namespace {

/// The closed outline: (x₀, 0), the profile without repeated points, (xₙ, 0); the closing side
/// along the axis is implied.
std::vector<Vector2> ClosedOutline(const std::vector<Vector2>& profile) {
    std::vector<Vector2> outline;
    if (profile.empty()) return outline;
    auto add = [&](Vector2 p) {
        if (outline.empty() || outline.back() != p) outline.push_back(p);
    };
    add({profile.front().x, 0.0f});
    for (Vector2 p : profile) {
        // Clamped before the comparison in `add`, so two neighbouring points at the same x with
        // radii 0.002 and 0.004 both become 0.01 and merge into one.
        if (p.y > 0.0f && p.y < RevolvedSolid::kMinRadius) p.y = RevolvedSolid::kMinRadius;
        add(p);
    }
    add({profile.back().x, 0.0f});
    return outline;
}

}  // namespace

RevolvedSolid RevolvedSolid::Build(const std::vector<Vector2>& profile, int segments) {
    if (segments < 3) throw std::invalid_argument("a revolved solid needs at least 3 segments");
    RevolvedSolid solid;
    const std::vector<Vector2> outline = ClosedOutline(profile);
    std::size_t offAxis = 0;
    for (const Vector2& p : outline) offAxis += p.y > 0.0f ? 1 : 0;
    // The volume test also catches outlines with enough points but no area, such as a profile
    // whose points all share one x.
    if (offAxis < 2 || VolumeOfRevolution(profile) <= 0.0) return solid;

    const auto s = static_cast<std::size_t>(segments);
    std::vector<float> sines(s), cosines(s);
    for (std::size_t j = 0; j < s; ++j) {
        const double angle = 2.0 * std::numbers::pi * static_cast<double>(j) / static_cast<double>(s);
        sines[j] = static_cast<float>(std::sin(angle));
        cosines[j] = static_cast<float>(std::cos(angle));
    }
    // Each outline point's first vertex; a point on the axis has one vertex, others a ring.
    std::vector<std::uint32_t> first(outline.size());
    // A plain cylinder with 4 segments has two poles and two rings, so 10 vertices and 16
    // triangles.
    for (std::size_t k = 0; k < outline.size(); ++k) {
        const Vector2 p = outline[k];
        first[k] = static_cast<std::uint32_t>(solid.vertices.size());
        if (p.y <= 0.0f) {
            solid.vertices.emplace_back(p.x, 0.0f, 0.0f);
        } else {
            for (std::size_t j = 0; j < s; ++j) {
                solid.vertices.emplace_back(p.x, p.y * sines[j], p.y * cosines[j]);
            }
        }
    }
    // The modulo makes segment s the same as segment 0, so the seam shares its vertices and the
    // mesh stays closed.
    auto at = [&](std::size_t k, std::size_t j) {
        return outline[k].y <= 0.0f ? first[k] : first[k] + static_cast<std::uint32_t>(j % s);
    };
    auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        solid.indices.insert(solid.indices.end(), {a, b, c});
    };
    for (std::size_t k = 0; k + 1 < outline.size(); ++k) {
        const bool aPole = outline[k].y <= 0.0f;
        const bool bPole = outline[k + 1].y <= 0.0f;
        if (aPole && bPole) continue;  // along the axis: no surface
        for (std::size_t j = 0; j < s; ++j) {
            const std::uint32_t a0 = at(k, j), a1 = at(k, j + 1);
            const std::uint32_t b0 = at(k + 1, j), b1 = at(k + 1, j + 1);
            // Each quad is split along a0-b1. At a pole the two corners on that side are the same
            // vertex, so the triangle using both is left out.
            if (!aPole) triangle(a0, a1, b1);
            if (!bPole) triangle(a0, b1, b0);
        }
    }
    // The winding above follows the outline's direction; turn it round when it faces in.
    if (solid.Volume() < 0.0) {
        for (std::size_t t = 0; t < solid.indices.size(); t += 3) {
            std::swap(solid.indices[t + 1], solid.indices[t + 2]);
        }
    }
    return solid;
}

Vector3 RevolvedSolid::Normal(std::size_t t) const {
    const Vector3 a = vertices[indices[3 * t]];
    const Vector3 b = vertices[indices[3 * t + 1]];
    const Vector3 c = vertices[indices[3 * t + 2]];
    const glm::dvec3 n = glm::cross(glm::dvec3(b - a), glm::dvec3(c - a));
    const double length = glm::length(n);
    return length > 0.0 ? Vector3(n / length) : Vector3(0.0f);
}

// Sums signed tetrahedra from the origin to each triangle. The result is negative when the winding
// faces inwards, which Build relies on, and 0 for an empty solid.
double RevolvedSolid::Volume() const {
    double six = 0.0;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const glm::dvec3 a(vertices[indices[t]]);
        const glm::dvec3 b(vertices[indices[t + 1]]);
        const glm::dvec3 c(vertices[indices[t + 2]]);
        six += glm::dot(a, glm::cross(b, c));
    }
    return six / 6.0;
}

double RevolvedSolid::VolumeOfRevolution(const std::vector<Vector2>& profile) {
    const std::vector<Vector2> outline = ClosedOutline(profile);
    // ∬ r dA over the outline by Green's theorem, side by side (the closing side has r = 0).
    double moment = 0.0;
    // A cylinder of radius 1 and length 2 gives side terms 0, -2/3, -1/3 and 0; the moment is -1
    // and the volume 2π. The sign only tells the profile's direction, so it is dropped.
    for (std::size_t k = 0; k < outline.size(); ++k) {
        const glm::dvec2 a(outline[k]);
        const glm::dvec2 b(outline[(k + 1) % outline.size()]);
        moment += (a.x * b.y - b.x * a.y) * (a.y + b.y) / 6.0;
    }
    return 2.0 * std::numbers::pi * std::abs(moment);
}

}  // namespace turnery
