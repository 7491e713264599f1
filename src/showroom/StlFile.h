#pragma once
// StlFile: a RevolvedSolid as a binary STL file, and the reading back that checks one.
//
//   StlFile::Write(solid, "exports/piece-000007.stl");   // atomically
//   std::string bytes = StlFile::Encode(solid);
//   StlFile::Mesh mesh = StlFile::Decode(bytes);          // throws StlFile::Error
//
// Binary STL: an 80-byte header, a little-endian 32-bit triangle count, then per triangle its
// unit normal and three corners as little-endian 32-bit floats and a 16-bit zero. Units are
// millimetres.

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "showroom/RevolvedSolid.h"

namespace turnery {

class StlFile {
  public:
    class Error : public std::runtime_error {
      public:
        explicit Error(const std::string& message) : std::runtime_error(message) {}
    };
    /// One triangle as stored.
    struct Facet {
        Vector3 normal;
        std::array<Vector3, 3> corners;
    };
    /// The triangles of a file.
    struct Mesh {
        std::string header;
        std::vector<Facet> facets;
    };

    /// The file's bytes.
    static std::string Encode(const RevolvedSolid& solid);
    /// Writes the file through a temporary one (PersistentData::WriteFileAtomically). Throws
    /// std::runtime_error naming the file when it cannot be written.
    static void Write(const RevolvedSolid& solid, const std::filesystem::path& file);
    /// The triangles of binary STL bytes; throws Error when the size does not match the count.
    static Mesh Decode(std::string_view bytes);
};

}  // namespace turnery
