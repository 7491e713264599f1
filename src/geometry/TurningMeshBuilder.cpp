#include "geometry/TurningMeshBuilder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "carving/MathExtension.h"
#include "carving/SinCosTable.h"
#include "carving/TurningController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"

namespace turnery {

namespace {

/// The normals of one ring: for each angle j, (bn.x, bn.y·sin j, bn.y·cos j) divided by its
/// length, or zero when that length is MathExtension::kNormalizeEpsilon or less. These are
/// MathExtension::Normalize's operations in its order (products, the two sums left to right,
/// the square root, three quotients), four angles at a time where SSE2 is there; each of them
/// is rounded exactly either way, so every value matches Normalize's to the bit.
void RingNormals(Vector2 bn, const float* sn, const float* cs, std::size_t count, float* nx,
                 float* ny, float* nz) {
    const float eps = MathExtension::kNormalizeEpsilon;
    std::size_t j = 0;
#if defined(__SSE2__)
    const __m128 bx = _mm_set1_ps(bn.x);
    const __m128 by = _mm_set1_ps(bn.y);
    const __m128 xx = _mm_mul_ps(bx, bx);
    const __m128 epsilon = _mm_set1_ps(eps);
    for (; j + 4 <= count; j += 4) {
        const __m128 y = _mm_mul_ps(by, _mm_loadu_ps(sn + j));
        const __m128 z = _mm_mul_ps(by, _mm_loadu_ps(cs + j));
        const __m128 length =
            _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(xx, _mm_mul_ps(y, y)), _mm_mul_ps(z, z)));
        const __m128 keep = _mm_cmpgt_ps(length, epsilon);
        _mm_storeu_ps(nx + j, _mm_and_ps(keep, _mm_div_ps(bx, length)));
        _mm_storeu_ps(ny + j, _mm_and_ps(keep, _mm_div_ps(y, length)));
        _mm_storeu_ps(nz + j, _mm_and_ps(keep, _mm_div_ps(z, length)));
    }
#endif
    for (; j < count; ++j) {
        const float x = bn.x, y = bn.y * sn[j], z = bn.y * cs[j];
        const float length = std::sqrt(x * x + y * y + z * z);
        if (length > eps) {
            nx[j] = x / length;
            ny[j] = y / length;
            nz[j] = z / length;
        } else {
            nx[j] = ny[j] = nz[j] = 0.0f;
        }
    }
}

}  // namespace

void TurningMeshBuilder::OnCreate() {
    controller = gameObject().GetComponent<TurningController>();
    if (controller == nullptr) {
        throw std::runtime_error("TurningMeshBuilder needs a TurningController on its object");
    }
    mesh = std::make_shared<Mesh>();
    mesh->MarkDynamic();
    if (auto* filter = gameObject().GetComponent<MeshFilter>()) filter->sharedMesh = mesh;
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

void TurningMeshBuilder::UpdateMesh() {
    const NativeArray<Vector2>& edge = controller->Edge();
    const float width = controller->Width();
    const float height = controller->Height();
    const int segments = controller->CircumferenceSegmentCount();

    const std::size_t n = edge.Count();
    if (n < 2) {
        mesh->Clear();
        return;
    }
    if (SinCosTable::Count() != segments + 1) {
        mesh->Clear();
        throw std::logic_error("circumferenceSegmentCount changed after the sine table was built");
    }
    const std::span<const float> sinTable = SinCosTable::SinValues();
    const std::span<const float> cosTable = SinCosTable::CosValues();

    const std::span<const OutlineRings::Ring> records = rings_.Build(edge.View());

    const Vector2 origin = controller->LatheOrigin();
    const float lx = origin.x;
    const float ly = origin.y;
    const std::size_t s = static_cast<std::size_t>(segments);
    const std::size_t ringSize = s + 1;
    const std::size_t m = records.size();
    const std::size_t vertexCount = m * ringSize + 2 * s + 4;

    // The arrays are resized, not cleared: every element is written below, so only storage
    // beyond the last rebuild's size is zero-filled, and a rebuild allocates only when the
    // outline has grown beyond every earlier one.
    std::vector<Vector3>& positionArray = mesh->EditPositions();
    std::vector<Vector3>& normalArray = mesh->EditNormals();
    std::vector<Vector2>& uv0Array = mesh->EditUV(0);
    std::vector<Vector2>& uv1Array = mesh->EditUV(1);
    std::vector<std::uint32_t>& indices = mesh->EditIndices();
    positionArray.resize(vertexCount);
    normalArray.resize(vertexCount);
    uv0Array.resize(vertexCount);
    uv1Array.resize(vertexCount);
    indices.resize(6 * n * s);
    Vector3* const positions = positionArray.data();
    Vector3* const normals = normalArray.data();
    Vector2* const uv0 = uv0Array.data();
    Vector2* const uv1 = uv1Array.data();
    std::uint32_t* tri = indices.data();

    // Per angle: the paint layout's v, and scratch for one ring's normals.
    const float fs = static_cast<float>(segments);
    angleV_.resize(ringSize);
    for (std::size_t j = 0; j <= s; ++j) angleV_[j] = 0.8f * static_cast<float>(j) / fs;
    normalX_.resize(ringSize);
    normalY_.resize(ringSize);
    normalZ_.resize(ringSize);

    const float startX = edge[0].x;
    for (std::size_t k = 0; k < m; ++k) {
        const OutlineRings::Ring& record = records[k];
        const Vector2 point = edge[static_cast<std::size_t>(record.point)];
        const float r = point.y - ly;
        const float x = point.x - lx;
        const float u = 0.1f + 0.8f * (point.x - startX) / width;
        const Vector2 radiusUV(0.0f, r / height);
        RingNormals(record.normal, sinTable.data(), cosTable.data(), ringSize, normalX_.data(),
                    normalY_.data(), normalZ_.data());
        const std::size_t base = k * ringSize;
        for (std::size_t j = 0; j <= s; ++j) {
            const std::size_t v = base + j;
            positions[v] = Vector3(x, r * sinTable[j], r * cosTable[j]);
            normals[v] = Vector3(normalX_[j], normalY_[j], normalZ_[j]);
            uv0[v] = Vector2(u, angleV_[j]);
            uv1[v] = radiusUV;
        }
        if (k > 0 && record.crease == 0) {
            for (std::size_t j = 0; j < s; ++j) {
                const auto v = static_cast<std::uint32_t>(base + j);
                const auto p = static_cast<std::uint32_t>(base + j - ringSize);
                tri[0] = v;
                tri[1] = v + 1;
                tri[2] = p;
                tri[3] = p;
                tri[4] = v + 1;
                tri[5] = p + 1;
                tri += 6;
            }
        }
    }

    // The caps: a centre on the axis and a rim copying the first or the last ring's
    // positions, facing −x (start) or +x (end); the end cap's fan runs in the reverse order so
    // that both face outwards. The caps have no second UV.
    auto cap = [&](std::size_t centre, std::size_t ring, float x, float facing, float u) {
        const Vector3 normal(facing, 0.0f, 0.0f);
        positions[centre] = Vector3(x - lx, 0.0f, 0.0f);
        normals[centre] = normal;
        uv0[centre] = Vector2(u, 0.9f);
        uv1[centre] = Vector2(0.0f, 0.0f);
        for (std::size_t j = 0; j <= s; ++j) {
            const std::size_t v = centre + 1 + j;
            positions[v] = positions[ring + j];
            normals[v] = normal;
            uv1[v] = Vector2(0.0f, 0.0f);
            uv0[v] = Vector2(u + 0.09f * cosTable[j], 0.9f + 0.09f * sinTable[j]);
            if (j < s) {
                const auto rim = static_cast<std::uint32_t>(v);
                *tri++ = static_cast<std::uint32_t>(centre);
                *tri++ = facing < 0.0f ? rim : rim + 1;
                *tri++ = facing < 0.0f ? rim + 1 : rim;
            }
        }
    };
    const std::size_t startCentre = m * ringSize;
    cap(startCentre, 0, edge[0].x, -1.0f, 0.1f);
    cap(startCentre + s + 2, (m - 1) * ringSize, edge[n - 1].x, 1.0f, 0.9f);
    assert(tri == indices.data() + indices.size());
}

}  // namespace turnery
