#pragma once
// DetachedPieceTemplate: the object template of a piece of wood cut off the workpiece.
//
//   DetachedPieceTemplate::Register(engine);   // LatheScene::Build does it for its scenes
//   DetachedPieceTemplate::RegisterFalling(engine);   // the play scene's: pieces drop away
//
// A clone is a root object carrying a MeshFilter, a MeshRenderer (no material: the workpiece
// that cuts the piece gives it its own), a TurningController and a TurningMeshBuilder, so
// the piece shows the revolved mesh of its own ring. The workpiece's controller clones it by
// the name TurningController::kDetachedTemplate, hands it the ring, the sizes and the place,
// and adds the physics body that carries it off. The play scene's pieces also carry FallAway, so
// they drop out of the picture as they fly.

#include "platform/core/Engine.h"

namespace turnery {

class DetachedPieceTemplate {
  public:
    /// Registers (or replaces) the template TurningController::kDetachedTemplate.
    static void Register(Engine& engine);
    /// Registers (or replaces) the template with pieces that also carry FallAway.
    static void RegisterFalling(Engine& engine);
    /// Builds one piece as described above, at the origin. The engine owns the object.
    static GameObject& Build(Engine& engine);
    /// Build, and a FallAway on the piece.
    static GameObject& BuildFalling(Engine& engine);
};

}  // namespace turnery
