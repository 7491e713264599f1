// The template of cut-off pieces: the lathe scene registers it, and a piece that a cut sends
// off is a clone of it that shows the revolved mesh of its own ring in the workpiece's wood.
#include <gtest/gtest.h>

#include "carving/TurningController.h"
#include "game/DetachedPieceTemplate.h"
#include "game/LatheScene.h"
#include "geometry/TurningMeshBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PhysicsBody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace turnery {
namespace {

TEST(DetachedPieceTemplate, ThePieceTheLatheSceneCutsOffIsACloneWithItsOwnMesh) {
    LogCapture log;
    Engine engine;
    const LatheScene::Parts parts = LatheScene::Build(engine);
    ASSERT_TRUE(engine.HasTemplate(TurningController::kDetachedTemplate));
    engine.Step(1.0f / 60.0f);

    // Part off the right end (x 30 … 45) with a cut through the axis at x 27 … 30.
    parts.controller->Clip({IntPoint(27 * 4096, -33 * 4096), IntPoint(30 * 4096, -33 * 4096),
                            IntPoint(30 * 4096, 4096), IntPoint(27 * 4096, 4096)});
    GameObject* piece = engine.FindObject(TurningController::kDetachedTemplate);
    ASSERT_NE(piece, nullptr);
    engine.Step(1.0f / 60.0f);

    auto* controller = piece->GetComponent<TurningController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->width, LatheScene::kWorkpieceWidth);
    EXPECT_EQ(controller->height, LatheScene::kWorkpieceHeight);
    ASSERT_EQ(controller->Edge().Count(), 2u);  // the ring x 30 … 45 below the axis
    EXPECT_EQ(controller->Edge()[0], Vector2(30.0f, 30.0f));
    auto* builder = piece->GetComponent<TurningMeshBuilder>();
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(piece->GetComponent<MeshFilter>()->sharedMesh, builder->GetMesh());
    EXPECT_GT(builder->GetMesh()->VertexCount(), 0u);
    EXPECT_EQ(piece->GetComponent<MeshRenderer>()->sharedMaterial,
              parts.workpiece->GetComponent<MeshRenderer>()->sharedMaterial);
    EXPECT_NE(piece->GetComponent<PhysicsBody>(), nullptr);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST(DetachedPieceTemplate, BuildsTheLooksInTheOrderTheMeshBuilderNeeds) {
    Engine engine;
    DetachedPieceTemplate::Register(engine);
    GameObject& piece = engine.Instantiate(TurningController::kDetachedTemplate);
    EXPECT_EQ(piece.Name(), TurningController::kDetachedTemplate);
    EXPECT_EQ(piece.transform().Parent(), nullptr);
    auto* builder = piece.GetComponent<TurningMeshBuilder>();
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(builder->Controller(), piece.GetComponent<TurningController>());
    EXPECT_NE(piece.GetComponent<MeshFilter>(), nullptr);
    EXPECT_NE(piece.GetComponent<MeshRenderer>(), nullptr);
}

}  // namespace
}  // namespace turnery
