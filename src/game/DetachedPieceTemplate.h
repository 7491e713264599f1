#pragma once
// DetachedPieceTemplate: the object template of a piece of wood cut off the workpiece.
//
//   DetachedPieceTemplate::Register(engine);   // LatheScene::Build does it for its scenes
//
// A clone is a root object carrying a MeshFilter, a MeshRenderer (no material: the workpiece
// that cuts the piece gives it its own), a TurningController and a TurningMeshBuilder, so
// the piece shows the revolved mesh of its own ring. The workpiece's controller clones it by
// the name TurningController::kDetachedTemplate, hands it the ring, the sizes and the place,
// and adds the physics body that carries it off.

#include "platform/Engine.h"

namespace turnery {

class DetachedPieceTemplate {
  public:
    /// Registers (or replaces) the template TurningController::kDetachedTemplate.
    static void Register(Engine& engine);
    /// Builds one piece as described above, at the origin. The engine owns the object.
    static GameObject& Build(Engine& engine);
};

}  // namespace turnery
