// The exported model: for every profile of the table, the STL file read back is a closed solid
// (every edge in exactly two triangles, once each way), no triangle degenerate, every normal
// the unit normal of its winding and pointing out, and its volume that of the profile's solid
// of revolution within 0.5 %; and Debian's admesh, which nobody here wrote, reads the same
// file as one part that needs no repair, with the same volume.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>

#include "ProfileCases.h"
#include "showroom/RevolvedSolid.h"
#include "showroom/StlFile.h"

namespace turnery {
namespace {

using testing::ProfileCase;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Output of a command, with its exit status.
std::pair<int, std::string> RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return {-1, output};
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    return {pclose(pipe), output};
}

class SolidExportTest : public ::testing::TestWithParam<ProfileCase> {
  protected:
    std::filesystem::path WriteStl() {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("turnery-stl-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / (GetParam().name + ".stl");
        StlFile::Write(RevolvedSolid::Build(GetParam().profile), file);
        return file;
    }
    void TearDown() override {
        if (!std::getenv("TURNERY_KEEP_STL")) std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                    ("turnery-stl-" + std::to_string(getpid())));
    }
};

TEST_P(SolidExportTest, TheFileIsAClosedOutwardSolidOfTheProfilesVolume) {
    const StlFile::Mesh mesh = StlFile::Decode(ReadFile(WriteStl()));
    ASSERT_GT(mesh.facets.size(), 0u);

    // Corners are shared exactly (the same floats), so they name the vertices.
    using Key = std::tuple<float, float, float>;
    std::map<Key, int> ids;
    auto id = [&](const Vector3& v) { return ids.emplace(Key{v.x, v.y, v.z}, ids.size()).first->second; };
    std::map<std::pair<int, int>, int> directed;
    double six = 0.0;
    float minX = 1e9f, maxX = -1e9f;
    for (const StlFile::Facet& f : mesh.facets) {
        for (const Vector3& c : f.corners) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
        }
    }
    for (const StlFile::Facet& f : mesh.facets) {
        const glm::dvec3 a(f.corners[0]), b(f.corners[1]), c(f.corners[2]);
        const glm::dvec3 cross = glm::cross(b - a, c - a);
        const double area2 = glm::length(cross);
        ASSERT_GT(area2, 1e-12) << "degenerate triangle";
        const int ia = id(f.corners[0]), ib = id(f.corners[1]), ic = id(f.corners[2]);
        ASSERT_TRUE(ia != ib && ib != ic && ia != ic);
        ++directed[{ia, ib}];
        ++directed[{ib, ic}];
        ++directed[{ic, ia}];
        six += glm::dot(a, glm::cross(b, c));
        // The stored normal is the winding's, of unit length.
        const glm::dvec3 normal = cross / area2;
        EXPECT_NEAR(glm::length(glm::dvec3(f.normal)), 1.0, 1e-4);
        EXPECT_GT(glm::dot(glm::dvec3(f.normal), normal), 0.999);
        // Out of the wood: the end discs face along the axis away from the piece, and no side
        // of a piece turned without undercuts faces the axis.
        const glm::dvec3 centre = (a + b + c) / 3.0;
        if (std::abs(normal.x) > 0.999) {
            if (centre.x <= minX + 1e-3) {
                EXPECT_LT(normal.x, 0.0);
            }
            if (centre.x >= maxX - 1e-3) {
                EXPECT_GT(normal.x, 0.0);
            }
        }
        const glm::dvec2 radial(centre.y, centre.z);
        if (glm::length(radial) > 1e-6) {
            EXPECT_GT(glm::dot(glm::dvec2(normal.y, normal.z), glm::normalize(radial)), -1e-3);
        }
    }
    for (const auto& [edge, count] : directed) {
        ASSERT_EQ(count, 1) << "an edge used twice the same way";
        const auto back = directed.find({edge.second, edge.first});
        ASSERT_NE(back, directed.end()) << "an open edge";
    }
    const double volume = six / 6.0;
    const double exact = RevolvedSolid::VolumeOfRevolution(GetParam().profile);
    EXPECT_GT(volume, 0.0);
    EXPECT_NEAR(volume, exact, 0.005 * exact);
}

TEST_P(SolidExportTest, AdmeshReadsOnePartThatNeedsNoRepair) {
    const std::filesystem::path file = WriteStl();
    const auto [status, output] = RunCommand("admesh '" + file.string() + "'");
    ASSERT_EQ(status, 0) << "admesh did not run (scripts/install-deps.sh installs it):\n" << output;
    auto figure = [&output](const std::string& label) {
        const std::regex pattern(label + R"(\s*:\s*(-?[0-9.]+))");
        std::smatch match;
        if (!std::regex_search(output, match, pattern)) {
            ADD_FAILURE() << "admesh printed no '" << label << "':\n" << output;
            return -1.0;
        }
        return std::stod(match[1].str());
    };
    EXPECT_EQ(figure("Number of parts"), 1.0);
    EXPECT_EQ(figure("Edges fixed"), 0.0);
    EXPECT_EQ(figure("Facets removed"), 0.0);
    EXPECT_EQ(figure("Facets added"), 0.0);
    EXPECT_EQ(figure("Facets reversed"), 0.0);
    EXPECT_EQ(figure("Normals fixed"), 0.0);
    EXPECT_EQ(figure("Degenerate facets"), 0.0);
    const double exact = RevolvedSolid::VolumeOfRevolution(GetParam().profile);
    EXPECT_NEAR(figure("Volume"), exact, 0.005 * exact);
}

INSTANTIATE_TEST_SUITE_P(Profiles, SolidExportTest, ::testing::ValuesIn(testing::ExportProfiles()),
                         [](const auto& info) { return info.param.name; });

TEST(RevolvedSolidTest, AnOutlineWithoutAreaGivesNoTriangles) {
    for (const std::vector<Vector2>& profile :
         {std::vector<Vector2>{}, std::vector<Vector2>{{0.0f, 5.0f}},
          std::vector<Vector2>{{-5.0f, 0.0f}, {5.0f, 0.0f}}, std::vector<Vector2>{{1.0f, 3.0f}, {1.0f, 3.0f}}}) {
        EXPECT_EQ(RevolvedSolid::Build(profile).TriangleCount(), 0u);
    }
    EXPECT_THROW(RevolvedSolid::Build({{0, 1}, {1, 1}}, 2), std::invalid_argument);
}

TEST(RevolvedSolidTest, TheVolumeOfRevolutionIsThatOfCylindersAndCones) {
    const double pi = std::numbers::pi;
    EXPECT_NEAR(RevolvedSolid::VolumeOfRevolution({{-45.0f, 30.0f}, {45.0f, 30.0f}}), pi * 900.0 * 90.0, 1e-3);
    EXPECT_NEAR(RevolvedSolid::VolumeOfRevolution({{-45.0f, 18.0f}, {0.0f, 18.0f}, {0.0f, 30.0f}, {45.0f, 30.0f}}),
                pi * (18.0 * 18.0 * 45.0 + 30.0 * 30.0 * 45.0), 1e-3);
    EXPECT_NEAR(RevolvedSolid::VolumeOfRevolution({{0.0f, 0.0f}, {30.0f, 10.0f}}), pi * 100.0 * 30.0 / 3.0, 1e-3);
}

TEST(StlFileTest, ASizeThatDoesNotMatchTheCountIsRefused) {
    std::string bytes = StlFile::Encode(RevolvedSolid::Build({{-1.0f, 1.0f}, {1.0f, 1.0f}}, 8));
    EXPECT_NO_THROW(StlFile::Decode(bytes));
    EXPECT_THROW(StlFile::Decode(bytes.substr(0, bytes.size() - 1)), StlFile::Error);
    EXPECT_THROW(StlFile::Decode(bytes.substr(0, 50)), StlFile::Error);
}

}  // namespace
}  // namespace turnery
