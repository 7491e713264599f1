/*
 * Turns a solid's triangles into binary STL bytes and back. Encode builds the whole file in
 * memory, Write hands those bytes to the atomic writer, and Decode accepts bytes only when their
 * length agrees exactly with the count they declare. Numbers are copied in native byte order both
 * ways, which the endianness assertion below makes correct.
 */
#include "showroom/StlFile.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/storage/PersistentData.h"

namespace turnery {

static_assert(std::endian::native == std::endian::little, "STL is little-endian; so is every target");

namespace {

constexpr std::size_t kHeaderBytes = 80;
// Twelve 4-byte floats and a 2-byte trailer: 12 * 4 + 2 = 50.
constexpr std::size_t kFacetBytes = 50;

void Put(std::string& out, const Vector3& v) {
    const float xyz[3] = {v.x, v.y, v.z};
    out.append(reinterpret_cast<const char*>(xyz), sizeof xyz);
}

// Facets lie 50 bytes apart, so their floats are not always aligned; copying avoids a misaligned
// read.
Vector3 Get(const char* at) {
    float xyz[3];
    std::memcpy(xyz, at, sizeof xyz);
    return {xyz[0], xyz[1], xyz[2]};
}

}  // namespace

std::string StlFile::Encode(const RevolvedSolid& solid) {
    std::string out;
    const std::uint32_t count = static_cast<std::uint32_t>(solid.TriangleCount());
    out.reserve(kHeaderBytes + 4 + kFacetBytes * count);
    std::string header = "Turnery turned piece, binary STL, millimetres";
    header.resize(kHeaderBytes, '\0');
    out += header;
    out.append(reinterpret_cast<const char*>(&count), sizeof count);
    for (std::size_t t = 0; t < count; ++t) {
        Put(out, solid.Normal(t));
        for (int k = 0; k < 3; ++k) Put(out, solid.vertices[solid.indices[3 * t + k]]);
        out.append(2, '\0');
    }
    return out;
}

void StlFile::Write(const RevolvedSolid& solid, const std::filesystem::path& file) {
    PersistentData::WriteFileAtomically(file, Encode(solid));
}

StlFile::Mesh StlFile::Decode(std::string_view bytes) {
    if (bytes.size() < kHeaderBytes + 4) throw Error("STL: shorter than its header");
    std::uint32_t count = 0;
    std::memcpy(&count, bytes.data() + kHeaderBytes, sizeof count);
    // Checked before the reserve below, so a wrong count cannot ask for a huge allocation. For 184
    // bytes the body is 100, which passes only with a count of 2.
    if ((bytes.size() - kHeaderBytes - 4) / kFacetBytes != count ||
        (bytes.size() - kHeaderBytes - 4) % kFacetBytes != 0) {
        throw Error("STL: " + std::to_string(bytes.size()) + " bytes do not hold " +
                    std::to_string(count) + " triangles");
    }
    Mesh mesh;
    mesh.header.assign(bytes.data(), kHeaderBytes);
    mesh.facets.reserve(count);
    for (std::uint32_t t = 0; t < count; ++t) {
        const char* at = bytes.data() + kHeaderBytes + 4 + kFacetBytes * t;
        mesh.facets.push_back({Get(at), {Get(at + 12), Get(at + 24), Get(at + 36)}});
    }
    return mesh;
}

}  // namespace turnery
