/*
 * Turns the current pattern's profile into a flat ribbon along its silhouette. On enabling,
 * ClosedOutline mirrors the points across the axis into one loop, FillRibbon lays two vertices at
 * each corner of it, and the mesh goes to the object's MeshFilter. MakeMaterial stands apart, for
 * whoever sets up the renderer.
 */
#include "game/TargetOutline.h"

#include <algorithm>
#include <cstdint>

#include "geometry/PatternShape.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Shader.h"

namespace turnery {

std::vector<Vector2> TargetOutline::ClosedOutline(const std::vector<Vector2>& points) {
    if (points.size() < 2) return {};
    std::vector<Vector2> closed;
    closed.reserve(2 * points.size());
    for (const Vector2& p : points) closed.emplace_back(p.x, p.y);
    for (auto p = points.rbegin(); p != points.rend(); ++p) closed.emplace_back(p->x, -p->y);
    // Points on the axis would meet their mirror: keep one of each such pair.
    closed.erase(std::unique(closed.begin(), closed.end()), closed.end());
    // std::unique compares neighbours only, so the pair that meets across the list's end is
    // dropped here: (0,0) (1,2) (3,1) makes six points and ends as five.
    if (closed.size() > 1 && closed.front() == closed.back()) closed.pop_back();
    return closed;
}

void TargetOutline::FillRibbon(Mesh& mesh, const std::vector<Vector2>& closed, float width) {
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    const std::size_t n = closed.size();
    const float half = 0.5f * width;
    auto normalOf = [](Vector2 a, Vector2 b) {
        const Vector2 d = b - a;
        const float length = glm::length(d);
        return length > 0.0f ? Vector2(-d.y, d.x) / length : Vector2(0.0f);
    };
    if (n >= 2) {
        for (std::size_t i = 0; i < n; ++i) {
            // Adding n first keeps the unsigned index from wrapping below zero at i = 0.
            const Vector2 prev = closed[(i + n - 1) % n];
            const Vector2 here = closed[i];
            const Vector2 next = closed[(i + 1) % n];
            const Vector2 n1 = normalOf(prev, here);
            const Vector2 n2 = normalOf(here, next);
            Vector2 miter = n1 + n2;
            const float m = glm::length(miter);
            // At a hairpin the two normals cancel, so one edge's own normal stands in.
            miter = m > 1e-6f ? miter / m : (glm::length(n1) > 0.0f ? n1 : n2);
            const float along = glm::dot(miter, glm::length(n1) > 0.0f ? n1 : n2);
            // A right-angle turn gives along 0.71 and a reach of 1.41 half-widths; turns sharper
            // than 120 degrees meet the cap of 2.
            const float reach = std::min(half / std::max(along, 1e-3f), 2.0f * half);
            const Vector2 offset = miter * reach;
            positions.emplace_back(here + offset, 0.0f);
            positions.emplace_back(here - offset, 0.0f);
            uvs.emplace_back(1.0f, 0.0f);
            uvs.emplace_back(-1.0f, 0.0f);
        }
        for (std::size_t i = 0; i < n; ++i) {
            const auto a = static_cast<std::uint32_t>(2 * i);
            // The modulo joins the last corner to the first: with n = 5 and i = 4, a is 8 and b is
            // 0.
            const auto b = static_cast<std::uint32_t>(2 * ((i + 1) % n));
            indices.insert(indices.end(), {a, b, a + 1, b, b + 1, a + 1});
        }
    }
    // Set even when empty, which clears a former ribbon.
    mesh.SetPositions(positions);
    mesh.SetUV(0, uvs);
    mesh.SetIndices(indices);
}

std::shared_ptr<Material> TargetOutline::MakeMaterial(float rim) {
    auto material = std::make_shared<turnery::Material>(Shader::LoadAsset("Outline.glsl"));
    material->SetColor("_Color", Color(1.0f, 1.0f, 1.0f, 0.7f));
    material->SetColor("_EdgeColor", Color(0.12f, 0.07f, 0.04f, 0.6f));
    material->SetFloat("_Core", std::clamp(1.0f - rim, 0.0f, 1.0f));
    material->blendMode = BlendMode::Alpha;
    material->cullMode = CullMode::Off;
    material->depthTest = false;  // over the piece and the chisel: the line must always read
    material->depthWrite = false;
    return material;
}

// The width is read here, so a later change shows at the next enabling.
void TargetOutline::OnEnable() {
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->MarkDynamic();
    }
    std::vector<Vector2> closed;
    if (const std::shared_ptr<const PatternShape> pattern = PatternShape::Current()) {
        closed = ClosedOutline(pattern->TransformedPoints());
    }
    FillRibbon(*mesh_, closed, width);
    if (auto* filter = gameObject().GetComponent<MeshFilter>()) filter->sharedMesh = mesh_;
}

}  // namespace turnery
