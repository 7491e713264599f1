// The mesh a kept piece is drawn with: for every profile of the table, each vertex normal is of
// unit length and lies within 30° of every triangle it shades, so a curve is lit smoothly
// without a normal leaning off its face, and a sharp corner (a shoulder, a V) is a crease of
// two rings rather than one normal halfway between its sides.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ProfileCases.h"
#include "platform/render/Mesh.h"
#include "showroom/PieceMesh.h"

namespace turnery {
namespace {

using testing::ProfileCase;

}  // namespace

namespace testing {
void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.name; }
}  // namespace testing

namespace {

std::vector<ProfileCase> MeshProfiles() {
    std::vector<ProfileCase> cases = testing::ExportProfiles();
    // A point given twice, as an outline can hold where two cuts met.
    cases.push_back(
        {"RepeatedPoint",
         {{-45.0f, 20.0f}, {-10.0f, 20.0f}, {-10.0f, 20.0f}, {10.0f, 24.0f}, {45.0f, 24.0f}}});
    return cases;
}

class PieceMeshTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(PieceMeshTest, EveryNormalIsOfUnitLengthAndNearTheFacesItShades) {
    Mesh mesh;
    PieceMesh::Fill(mesh, GetParam().profile, {.width = 90.0f, .segments = 24});
    ASSERT_GT(mesh.Indices().size(), 0u);
    const std::vector<Vector3>& positions = mesh.Positions();
    const std::vector<Vector3>& normals = mesh.Normals();
    for (std::size_t v = 0; v < normals.size(); ++v) {
        ASSERT_NEAR(glm::length(normals[v]), 1.0f, 1e-5f) << "vertex " << v;
    }
    // The cosine of the widest angle between a vertex normal and a face it shades, and where.
    float worst = 1.0f;
    Vector3 where(0.0f);
    int faces = 0;
    for (std::size_t t = 0; t + 2 < mesh.Indices().size(); t += 3) {
        const std::uint32_t* corner = &mesh.Indices()[t];
        const Vector3 face = glm::cross(positions[corner[1]] - positions[corner[0]],
                                        positions[corner[2]] - positions[corner[0]]);
        // Triangles with a corner on the axis where the outline starts or ends there have no
        // area.
        if (glm::length(face) < 1e-4f) continue;
        ++faces;
        for (int k = 0; k < 3; ++k) {
            const float c = glm::dot(glm::normalize(face), normals[corner[k]]);
            if (c < worst) {
                worst = c;
                where = positions[corner[k]];
            }
        }
    }
    EXPECT_GT(faces, 0);
    EXPECT_GT(worst, std::cos(glm::radians(30.0f)))
        << "widest angle " << glm::degrees(std::acos(worst)) << "° at x " << where.x
        << " (from the middle), y " << where.y << ", z " << where.z;
}

INSTANTIATE_TEST_SUITE_P(Profiles, PieceMeshTest, ::testing::ValuesIn(MeshProfiles()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace turnery
