#include "game/TargetOutline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "carving/TurningController.h"
#include "geometry/AxisAccuracy.h"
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
    if (closed.size() > 1 && closed.front() == closed.back()) closed.pop_back();
    return closed;
}

TargetOutline::Standing TargetOutline::StandingOf(std::optional<float> carvedHeight,
                                                  float targetHeight) {
    if (!carvedHeight) return Standing::Below;
    const float d = *carvedHeight - targetHeight;
    if (d > kOnLineTolerance) return Standing::Above;
    if (d < -kOnLineTolerance) return Standing::Below;
    return Standing::On;
}

std::vector<std::pair<Vector2, TargetOutline::Standing>> TargetOutline::Feedback(
    const std::vector<Vector2>& target, const std::vector<Vector2>& carvedOutline) {
    std::vector<std::pair<Vector2, Standing>> points;
    if (target.size() < 2) return points;
    std::vector<Vector2> line = AxisAccuracy::Resample(target, kFeedbackSpacing);
    if (line.empty() || line.front().x != target.front().x) line.insert(line.begin(), target.front());
    if (line.back().x != target.back().x) line.push_back(target.back());
    const std::vector<Vector2> carved = AxisAccuracy::Resample(carvedOutline, kFeedbackSpacing);
    const double h = kFeedbackSpacing;
    for (const Vector2& p : line) {
        std::optional<float> height;
        // Both samplings lie on multiples of the spacing: the carved sample nearest p.x, when
        // the piece reaches that far.
        if (!carved.empty() && p.x >= carved.front().x - 0.5 * h &&
            p.x <= carved.back().x + 0.5 * h) {
            const long j = std::lround(p.x / h) - std::lround(carved.front().x / h);
            const long last = static_cast<long>(carved.size()) - 1;
            height = carved[static_cast<std::size_t>(std::clamp(j, 0L, last))].y;
        }
        points.emplace_back(p, StandingOf(height, p.y));
    }
    return points;
}

void TargetOutline::FillRibbon(Mesh& mesh, const std::vector<Vector2>& closed, float width,
                               const std::vector<float>& states) {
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
            const Vector2 prev = closed[(i + n - 1) % n];
            const Vector2 here = closed[i];
            const Vector2 next = closed[(i + 1) % n];
            const Vector2 n1 = normalOf(prev, here);
            const Vector2 n2 = normalOf(here, next);
            Vector2 miter = n1 + n2;
            const float m = glm::length(miter);
            miter = m > 1e-6f ? miter / m : (glm::length(n1) > 0.0f ? n1 : n2);
            const float along = glm::dot(miter, glm::length(n1) > 0.0f ? n1 : n2);
            const float reach = std::min(half / std::max(along, 1e-3f), 2.0f * half);
            const Vector2 offset = miter * reach;
            positions.emplace_back(here + offset, 0.0f);
            positions.emplace_back(here - offset, 0.0f);
            const float state = i < states.size() ? states[i] : 0.0f;
            uvs.emplace_back(1.0f, state);
            uvs.emplace_back(-1.0f, state);
        }
        for (std::size_t i = 0; i < n; ++i) {
            const auto a = static_cast<std::uint32_t>(2 * i);
            const auto b = static_cast<std::uint32_t>(2 * ((i + 1) % n));
            indices.insert(indices.end(), {a, b, a + 1, b, b + 1, a + 1});
        }
    }
    mesh.SetPositions(positions);
    mesh.SetUV(0, uvs);
    mesh.SetIndices(indices);
}

std::shared_ptr<Material> TargetOutline::MakeMaterial(float rim) {
    auto material = std::make_shared<turnery::Material>(Shader::LoadAsset("Outline.glsl"));
    material->SetColor("_Color", Color(1.0f, 1.0f, 1.0f, 0.7f));
    material->SetColor("_EdgeColor", Color(0.12f, 0.07f, 0.04f, 0.6f));
    // The feedback's colours, bright enough to read over honey and walnut wood alike.
    material->SetColor("_OnColor", Color(0.35f, 1.0f, 0.45f, 0.9f));
    material->SetColor("_BelowColor", Color(1.0f, 0.32f, 0.25f, 0.9f));
    material->SetFloat("_Core", std::clamp(1.0f - rim, 0.0f, 1.0f));
    material->blendMode = BlendMode::Alpha;
    material->cullMode = CullMode::Off;
    material->depthTest = false;  // over the piece and the chisel: the line must always read
    material->depthWrite = false;
    return material;
}

void TargetOutline::OnEnable() {
    if (!following_ && carved) {
        following_ = true;
        Ref<TargetOutline> self(this);
        carved->AddPostShapeChangeAction([self] {
            TargetOutline* outline = self.Get();
            if (outline != nullptr && outline->IsActiveAndEnabled()) outline->Rebuild();
        });
    }
    Rebuild();
}

void TargetOutline::Rebuild() {
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->MarkDynamic();
    }
    std::vector<Vector2> closed;
    std::vector<float> states;
    if (const std::shared_ptr<const PatternShape> pattern = PatternShape::Current()) {
        const std::vector<Vector2> target = pattern->TransformedPoints();
        const std::optional<std::vector<Vector2>> outline =
            carved ? carved->Points() : std::nullopt;
        if (outline) {
            std::vector<Vector2> upper;
            std::vector<float> upperStates;
            for (const auto& [p, standing] : Feedback(target, *outline)) {
                upper.push_back(p);
                upperStates.push_back(standing == Standing::On      ? 1.0f
                                      : standing == Standing::Below ? -1.0f
                                                                    : 0.0f);
            }
            closed = ClosedOutline(upper);
            // ClosedOutline keeps the upper side in order, then the mirror backwards; points on
            // the axis merge, which the pattern's points never are (heights above 0).
            states = upperStates;
            for (auto s = upperStates.rbegin(); s != upperStates.rend(); ++s) states.push_back(*s);
            states.resize(closed.size(), 0.0f);
        } else {
            closed = ClosedOutline(target);
        }
    }
    FillRibbon(*mesh_, closed, width, states);
    if (auto* filter = gameObject().GetComponent<MeshFilter>()) filter->sharedMesh = mesh_;
}

}  // namespace turnery
