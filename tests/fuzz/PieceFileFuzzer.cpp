// Fuzz target of the showroom's piece files (pieces/*.json in the data folder, which a player
// or a broken disk may change). Bad text is a PieceFile::Error saying "piece file:"; a text
// that reads writes out again and reads back to the same piece, and the piece's solid is
// closed (every edge in two triangles, once each way) and its STL reads back whole.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>

#include "FuzzCheck.h"
#include "showroom/PieceFile.h"
#include "showroom/RevolvedSolid.h"
#include "showroom/StlFile.h"

using namespace turnery;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Piece piece;
    try {
        piece = PieceFile::Decode(text);
    } catch (const PieceFile::Error& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("piece file: "));
        return 0;
    }
    const Piece again = PieceFile::Decode(PieceFile::Encode(piece));
    FUZZ_CHECK(again.level == piece.level && again.accuracy == piece.accuracy &&
               again.passed == piece.passed && again.date == piece.date &&
               again.speciesId == piece.speciesId && again.profile == piece.profile &&
               again.paint.width == piece.paint.width && again.paint.rgba == piece.paint.rgba);

    const RevolvedSolid solid = RevolvedSolid::Build(piece.profile, 8);
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    for (std::size_t t = 0; t < solid.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            ++edges[{solid.indices[t + k], solid.indices[t + (k + 1) % 3]}];
        }
    }
    for (const auto& [edge, count] : edges) {
        FUZZ_CHECK(count == 1);
        FUZZ_CHECK(edges.contains({edge.second, edge.first}));
    }
    FUZZ_CHECK(StlFile::Decode(StlFile::Encode(solid)).facets.size() == solid.TriangleCount());
    return 0;
}
