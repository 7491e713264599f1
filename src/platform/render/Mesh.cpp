/*
 * Set calls copy the caller's data into the mesh's vectors, while Edit calls hand out the vectors
 * themselves. Version rises when an Edit reference is handed out, not when it is written through,
 * so a caller should ask again for each refill rather than keep one.
 */
#include "platform/render/Mesh.h"

#include <stdexcept>

namespace turnery {

void Mesh::Clear() {
    positions_.clear();
    normals_.clear();
    uv0_.clear();
    uv1_.clear();
    indices_.clear();
    ++version_;
}

void Mesh::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
    ++version_;
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
    normals_.assign(normals.begin(), normals.end());
    ++version_;
}

void Mesh::SetUV(int channel, std::span<const Vector2> uvs) {
    EditUV(channel).assign(uvs.begin(), uvs.end());
}

void Mesh::SetIndices(std::span<const std::uint32_t> indices) {
    indices_.assign(indices.begin(), indices.end());
    ++version_;
}

std::vector<Vector3>& Mesh::EditPositions() {
    ++version_;
    return positions_;
}

std::vector<Vector3>& Mesh::EditNormals() {
    ++version_;
    return normals_;
}

std::vector<Vector2>& Mesh::EditUV(int channel) {
    // Checked before the version rises, so a bad channel leaves the mesh unchanged; SetUV relies
    // on this too.
    if (channel != 0 && channel != 1) throw std::out_of_range("UV channel must be 0 or 1");
    ++version_;
    return channel == 0 ? uv0_ : uv1_;
}

std::vector<std::uint32_t>& Mesh::EditIndices() {
    ++version_;
    return indices_;
}

}  // namespace turnery
