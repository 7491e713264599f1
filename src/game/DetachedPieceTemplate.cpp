/*
 * Registers a builder for a cut-off piece under the one name the workpiece's controller clones;
 * both registrations share that name, so the later call decides whether pieces cloned from then on
 * carry FallAway.
 */
#include "game/DetachedPieceTemplate.h"

#include "carving/TurningController.h"
#include "game/FallAway.h"
#include "geometry/TurningMeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace turnery {

void DetachedPieceTemplate::Register(Engine& engine) {
    engine.RegisterTemplate(TurningController::kDetachedTemplate, Build);
}

void DetachedPieceTemplate::RegisterFalling(Engine& engine) {
    engine.RegisterTemplate(TurningController::kDetachedTemplate, BuildFalling);
}

// Extends the object Build returns instead of assembling its own, so a component added in Build
// reaches falling pieces too.
GameObject& DetachedPieceTemplate::BuildFalling(Engine& engine) {
    GameObject& piece = Build(engine);
    piece.AddComponent<FallAway>();
    return piece;
}

GameObject& DetachedPieceTemplate::Build(Engine& engine) {
    GameObject& piece = engine.CreateObject(TurningController::kDetachedTemplate);
    piece.AddComponent<MeshFilter>();
    piece.AddComponent<MeshRenderer>();
    // The builder registers with the controller at creation, so the controller comes first.
    piece.AddComponent<TurningController>();
    piece.AddComponent<TurningMeshBuilder>();
    return piece;
}

}  // namespace turnery
