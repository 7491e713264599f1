#include "geometry/TurningMeshBuilder.h"

#include <cassert>
#include <span>
#include <stdexcept>
#include <string>

#include "carving/MathExtension.h"
#include "carving/SinCosTable.h"
#include "carving/TurningController.h"
#include "platform/GameObject.h"
#include "platform/MeshFilter.h"
#include "platform/Transform.h"

namespace turnery {

void TurningMeshBuilder::OnCreate() {
    controller = gameObject().GetComponent<TurningController>();
    if (controller == nullptr) {
        throw std::runtime_error("TurningMeshBuilder needs a TurningController on its object");
    }
    mesh = std::make_shared<Mesh>();
    mesh->MarkDynamic();
    if (auto* filter = gameObject().GetComponent<MeshFilter>()) filter->sharedMesh = mesh;
    records_.Create(64);
    const int segments = controller->CircumferenceSegmentCount();
    SinCosTable::Calculate(segments);
    if (SinCosTable::Count() != segments + 1) {
        throw std::runtime_error("circumferenceSegmentCount " + std::to_string(segments) +
                                 " differs from the " + std::to_string(SinCosTable::Count() - 1) +
                                 " segments of the process-wide sine table");
    }
    // Registered last, so a builder that failed to start leaves no callback behind.
    controller->AddPostShapeChangeAction([this] { UpdateMesh(); });
}

void TurningMeshBuilder::OnDestroy() {
    if (records_.IsCreated()) records_.Release();
}

void TurningMeshBuilder::UpdateMesh() {
    const NativeArray<Vector2>& edge = controller->Edge();
    const float width = controller->Width();
    const float height = controller->Height();
    const int segments = controller->CircumferenceSegmentCount();

    mesh->Clear();
    const std::size_t n = edge.Count();
    if (n < 2) return;
    if (SinCosTable::Count() != segments + 1) {
        throw std::logic_error("circumferenceSegmentCount changed after the sine table was built");
    }
    const std::span<const float> sinTable = SinCosTable::SinValues();
    const std::span<const float> cosTable = SinCosTable::CosValues();

    // Ring records: each ring takes the perpendicular of the segment ending at its point; a
    // sharp corner gets a second ring with the perpendicular of the segment leaving it.
    records_.Clear();
    records_.Append({MathExtension::CrossWithNormalization(edge[1] - edge[0]), 0, 0});
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const Vector2 a = edge[i] - edge[i - 1];
        const Vector2 b = edge[i + 1] - edge[i];
        const auto index = static_cast<std::int32_t>(i);
        // The dot product of the raw differences, so 0.75 is in squared outline units.
        const bool sharp =
            glm::dot(a, b) < 0.75f &&
            MathExtension::NormalizeOutLength(a) + MathExtension::NormalizeOutLength(b) > 0.5f;
        records_.Append({MathExtension::Cross(a), index, 0});
        if (sharp) records_.Append({MathExtension::Cross(b), index, 1});
    }
    records_.Append({MathExtension::CrossWithNormalization(edge[n - 1] - edge[n - 2]),
                     static_cast<std::int32_t>(n - 1), 0});

    const Vector3 local = transform().LocalPosition();
    const float lx = local.x;
    const float ly = local.y;
    const std::size_t s = static_cast<std::size_t>(segments);
    const std::size_t ringSize = s + 1;
    const std::size_t m = records_.Count();
    const std::size_t vertexCount = m * ringSize + 2 * s + 4;

    // The mesh's own storage keeps its capacity across Clear, so a rebuild allocates only
    // when the outline has grown beyond every earlier one.
    std::vector<Vector3>& positions = mesh->EditPositions();
    std::vector<Vector3>& normals = mesh->EditNormals();
    std::vector<Vector2>& uv0 = mesh->EditUV(0);
    std::vector<Vector2>& uv1 = mesh->EditUV(1);
    std::vector<std::uint32_t>& indices = mesh->EditIndices();
    positions.resize(vertexCount);
    normals.resize(vertexCount);
    uv0.resize(vertexCount);
    uv1.resize(vertexCount);  // zero-filled: the caps keep (0, 0)
    indices.resize(6 * n * s);
    std::uint32_t* tri = indices.data();

    const float fs = static_cast<float>(segments);
    const float startX = edge[0].x;
    for (std::size_t k = 0; k < m; ++k) {
        const EdgeVertexProp& record = records_[k];
        const Vector2 point = edge[static_cast<std::size_t>(record.edgeIndex)];
        const float r = point.y - ly;
        const float x = point.x - lx;
        const float u = 0.1f + 0.8f * (point.x - startX) / width;
        const Vector2 radiusUV(0.0f, r / height);
        const Vector2 bn = record.baseNormal;
        const std::size_t base = k * ringSize;
        for (std::size_t j = 0; j <= s; ++j) {
            const float sn = sinTable[j];
            const float cs = cosTable[j];
            const std::size_t v = base + j;
            positions[v] = Vector3(x, r * sn, r * cs);
            normals[v] = MathExtension::Normalize(Vector3(bn.x, bn.y * sn, bn.y * cs));
            uv0[v] = Vector2(u, 0.8f * static_cast<float>(j) / fs);
            uv1[v] = radiusUV;
        }
        if (k > 0 && record.skip == 0) {
            for (std::size_t j = 0; j < s; ++j) {
                const auto v = static_cast<std::uint32_t>(base + j);
                const auto p = static_cast<std::uint32_t>(base + j - ringSize);
                *tri++ = v;
                *tri++ = v + 1;
                *tri++ = p;
                *tri++ = p;
                *tri++ = v + 1;
                *tri++ = p + 1;
            }
        }
    }

    // Start cap, facing −x.
    const std::size_t c = m * ringSize;
    positions[c] = Vector3(edge[0].x - lx, 0.0f, 0.0f);
    normals[c] = Vector3(-1.0f, 0.0f, 0.0f);
    uv0[c] = Vector2(0.1f, 0.9f);
    for (std::size_t j = 0; j <= s; ++j) {
        const std::size_t v = c + 1 + j;
        positions[v] = positions[j];
        normals[v] = Vector3(-1.0f, 0.0f, 0.0f);
        uv0[v] = Vector2(0.1f + 0.09f * cosTable[j], 0.9f + 0.09f * sinTable[j]);
        if (j < s) {
            *tri++ = static_cast<std::uint32_t>(c);
            *tri++ = static_cast<std::uint32_t>(c + 1 + j);
            *tri++ = static_cast<std::uint32_t>(c + 2 + j);
        }
    }

    // End cap, facing +x: the same fan in the reverse order.
    const std::size_t d = c + s + 2;
    const std::size_t lastRing = (m - 1) * ringSize;
    positions[d] = Vector3(edge[n - 1].x - lx, 0.0f, 0.0f);
    normals[d] = Vector3(1.0f, 0.0f, 0.0f);
    uv0[d] = Vector2(0.9f, 0.9f);
    for (std::size_t j = 0; j <= s; ++j) {
        const std::size_t v = d + 1 + j;
        positions[v] = positions[lastRing + j];
        normals[v] = Vector3(1.0f, 0.0f, 0.0f);
        uv0[v] = Vector2(0.9f + 0.09f * cosTable[j], 0.9f + 0.09f * sinTable[j]);
        if (j < s) {
            *tri++ = static_cast<std::uint32_t>(d);
            *tri++ = static_cast<std::uint32_t>(d + 2 + j);
            *tri++ = static_cast<std::uint32_t>(d + 1 + j);
        }
    }
    assert(tri == indices.data() + indices.size());
}

}  // namespace turnery
