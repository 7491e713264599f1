#pragma once
// LevelStartValueCache: the authored values a level starts from. It has no behaviour.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Texture.h"

namespace turnery {

class LevelStartValueCache : public Component {
  public:
    /// World position and rotation given to the workpiece at every level start.
    Ref<Transform> targetSpawnTransform;
    /// World position of a new chisel when no chisel exists yet.
    Ref<Transform> chiselSpawnTransform;
    /// Brush texture given to the painter at every level start (none: a solid square).
    std::shared_ptr<Texture> painterTexture;
};

}  // namespace turnery
