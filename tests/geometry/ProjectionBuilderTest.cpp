// The flat silhouette: its vertex pairs and triangle strip, where it sits relative to the
// workpiece, when it is rebuilt, and which way it faces.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "carving/TurningController.h"
#include "geometry/TurningMeshProjectionBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace turnery {
namespace {

/// A workpiece and a silhouette object that draws it.
struct SilhouetteScene {
    explicit SilhouetteScene(Vector3 workpiecePosition = Vector3(0.0f),
                             std::optional<IntPolygon> polygon = std::nullopt) {
        GameObject& wood = engine.CreateObject("Workpiece");
        wood.transform().SetPosition(workpiecePosition);
        controller = &wood.AddComponent<TurningController>();
        if (polygon) controller->polygon = *polygon;

        GameObject& projection = engine.CreateObject("Projection");
        filter = &projection.AddComponent<MeshFilter>();
        projection.AddComponent<MeshRenderer>();
        builder = &projection.AddConfiguredComponent<TurningMeshProjectionBuilder>(
            [&](TurningMeshProjectionBuilder& b) { b.controller = controller; });
        // The workpiece's own first-frame extraction runs before the builder has registered.
        engine.Step(0.02f);
    }

    Engine engine;
    TurningController* controller = nullptr;
    MeshFilter* filter = nullptr;
    TurningMeshProjectionBuilder* builder = nullptr;
};

IntPolygon Path(std::vector<IntPoint> points) { return IntPolygon(points.begin(), points.end()); }

struct LayoutCase {
    const char* what;
    Vector3 workpiecePosition;
    std::optional<IntPolygon> polygon;
    std::vector<Vector3> positions;
    std::vector<std::uint32_t> indices;
};

TEST(ProjectionBuilder, OutlineAndMirrorFormAStripOfQuads) {
    const LayoutCase cases[] = {
        // The unit blank's edge is two points: one quad from x = −0.5 to x = 0.5.
        {"blank",
         Vector3(0.0f),
         std::nullopt,
         {{-0.5f, 1.0f, 0.0f}, {-0.5f, -1.0f, 0.0f}, {0.5f, 1.0f, 0.0f}, {0.5f, -1.0f, 0.0f}},
         {0, 2, 1, 1, 2, 3}},
        // Positions are relative to the workpiece's local position.
        {"moved blank",
         Vector3(2.0f, 0.0f, 3.0f),
         std::nullopt,
         {{-0.5f, 1.0f, 0.0f}, {-0.5f, -1.0f, 0.0f}, {0.5f, 1.0f, 0.0f}, {0.5f, -1.0f, 0.0f}},
         {0, 2, 1, 1, 2, 3}},
        // A point on the axis gives two coincident vertices; the quads taper to it.
        {"point on the axis",
         Vector3(0.0f),
         Path({{-4096, 0}, {-4096, -4096}, {0, 0}, {4096, -4096}, {4096, 0}}),
         {{-1.0f, 1.0f, 0.0f},
          {-1.0f, -1.0f, 0.0f},
          {0.0f, 0.0f, 0.0f},
          {0.0f, 0.0f, 0.0f},
          {1.0f, 1.0f, 0.0f},
          {1.0f, -1.0f, 0.0f}},
         {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        SilhouetteScene scene(c.workpiecePosition, c.polygon);
        const Mesh& mesh = *scene.filter->sharedMesh;
        EXPECT_EQ(mesh.VertexCount(), 0u);  // not registered in time for the first extraction

        scene.controller->PostShapeChange();
        EXPECT_EQ(mesh.Positions(), c.positions);
        EXPECT_EQ(mesh.Indices(), c.indices);
        EXPECT_TRUE(mesh.Normals().empty());
        EXPECT_TRUE(mesh.UV(0).empty());
        EXPECT_TRUE(mesh.UV(1).empty());
    }
}

TEST(ProjectionBuilder, FollowsEveryShapeChangeInTheSameMesh) {
    SilhouetteScene scene;
    const std::shared_ptr<Mesh> mesh = scene.filter->sharedMesh;
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh, scene.builder->GetMesh());
    EXPECT_TRUE(mesh->IsDynamic());

    // A notch in the middle of the outer surface: the outline gains the notch's points.
    scene.controller->Clip(Path({{-400, -5000}, {400, -5000}, {400, -3000}, {-400, -3000}}));
    const std::size_t n = scene.controller->Edge().Count();
    ASSERT_GT(n, 2u);
    EXPECT_EQ(scene.filter->sharedMesh, mesh);  // refilled, not replaced
    EXPECT_EQ(mesh->VertexCount(), 2 * n);
    EXPECT_EQ(mesh->Indices().size(), 6 * n - 6);

    // Every triangle faces −z, towards a camera that looks along +z.
    const auto& p = mesh->Positions();
    const auto& idx = mesh->Indices();
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vector3 normal = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
        EXPECT_LE(normal.z, 0.0f) << "triangle " << t / 3;
    }

    // A reset brings the blank back.
    scene.controller->ResetState();
    EXPECT_EQ(mesh->VertexCount(), 4u);
}

TEST(ProjectionBuilder, AnOutlineOfFewerThanTwoPointsLeavesTheMeshEmpty) {
    SilhouetteScene scene;
    scene.controller->PostShapeChange();
    ASSERT_EQ(scene.filter->sharedMesh->VertexCount(), 4u);
    // Cutting the whole profile away leaves no edge at all.
    scene.controller->Clip(Path({{-8192, 4096}, {8192, 4096}, {8192, -8192}, {-8192, -8192}}));
    EXPECT_EQ(scene.controller->Edge().Count(), 0u);
    EXPECT_EQ(scene.filter->sharedMesh->VertexCount(), 0u);
    EXPECT_TRUE(scene.filter->sharedMesh->Indices().empty());
}

TEST(ProjectionBuilder, ASilhouetteDestroyedBeforeItsWorkpieceIsNotCalledAgain) {
    SilhouetteScene scene;
    scene.controller->PostShapeChange();
    const std::shared_ptr<Mesh> mesh = scene.builder->GetMesh();  // outlives the builder
    ASSERT_EQ(mesh->VertexCount(), 4u);
    scene.engine.Destroy(scene.builder->gameObject());
    scene.engine.Step(0.02f);
    // The callback list still holds the builder's entry; a notch would lengthen the silhouette
    // if the gone builder were still called.
    scene.controller->Clip(Path({{-400, -5000}, {400, -5000}, {400, -3000}, {-400, -3000}}));
    ASSERT_GT(scene.controller->Edge().Count(), 2u);
    EXPECT_EQ(mesh->VertexCount(), 4u);
}

TEST(ProjectionBuilder, RefusesToStartWithoutControllerOrMeshSlot) {
    LogCapture log;
    Engine engine;
    GameObject& noController = engine.CreateObject("NoController");
    noController.AddComponent<MeshFilter>();
    auto& a = noController.AddComponent<TurningMeshProjectionBuilder>();
    GameObject& wood = engine.CreateObject("Workpiece");
    auto& controller = wood.AddComponent<TurningController>();
    auto& b = engine.CreateObject("NoFilter")
                  .AddConfiguredComponent<TurningMeshProjectionBuilder>(
                      [&](auto& builder) { builder.controller = &controller; });
    engine.Step(0.02f);
    EXPECT_TRUE(a.HasFailed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no controller"));
    EXPECT_TRUE(b.HasFailed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MeshFilter"));
}

}  // namespace
}  // namespace turnery
