#pragma once
// Mesh: vertex and triangle data on the CPU, uploaded by the renderer when drawn.
//
// Positions, normals and two UV channels per vertex; triangles as 32-bit indices, three per
// triangle. The owner refills a mesh in place (Clear, then the Set or Edit calls), so every
// holder of a reference sees the latest geometry; the storage keeps its capacity between
// refills. Every change increments Version(), which tells the renderer to upload again.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace turnery {

class Mesh {
public:
    /// Empties vertices, attributes and triangles; keeps the storage for the next refill.
    void Clear();

    void SetPositions(std::span<const Vector3> positions);
    void SetNormals(std::span<const Vector3> normals);
    /// Channel 0 is the first UV channel, 1 the second.
    void SetUV(int channel, std::span<const Vector2> uvs);
    void SetIndices(std::span<const std::uint32_t> indices);

    /// Direct access for refilling in place; each call counts as a change.
    std::vector<Vector3>& EditPositions();
    std::vector<Vector3>& EditNormals();
    std::vector<Vector2>& EditUV(int channel);
    std::vector<std::uint32_t>& EditIndices();

    const std::vector<Vector3>& Positions() const { return positions_; }
    const std::vector<Vector3>& Normals() const { return normals_; }
    const std::vector<Vector2>& UV(int channel) const { return channel == 0 ? uv0_ : uv1_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    std::size_t VertexCount() const { return positions_.size(); }
    std::size_t TriangleCount() const { return indices_.size() / 3; }

    /// A hint that the mesh is rewritten often.
    void MarkDynamic() { dynamic_ = true; }
    bool IsDynamic() const { return dynamic_; }

    /// Increments on every change.
    std::uint64_t Version() const { return version_; }

private:
    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv0_;
    std::vector<Vector2> uv1_;
    std::vector<std::uint32_t> indices_;
    bool dynamic_ = false;
    std::uint64_t version_ = 0;
};

}  // namespace turnery
