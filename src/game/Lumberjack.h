#pragma once
// Lumberjack: the character who reacts to the verdict, a friendly figure built from boxes,
// cylinders and spheres.
//
//   GameObject& lumberjack = Lumberjack::Build(engine);   // inactive, at kPosition
//   lumberjack.SetActive(true);
//   lumberjack.GetComponent<Animator>()->SetInteger("Status", 1);   // cheers; 0 sulks
//
// The root "Lumberjack" carries the Animator (controller "Animations/Lumberjack") and is the
// object a scene places; the animator moves its child "Figure" (feet at its origin, facing
// −z towards the camera), whose children "Head", "LeftArm" and "RightArm" turn at the neck
// and the shoulders. The right hand holds an axe. "Status" 0 plays "Sad" (head down, arms
// hanging, a slow sway), 1 plays "Cheer" (arms up, little jumps); both loop. Each part has a
// material of its own colour (Lit.glsl, matte), shared by the parts of that colour.

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace turnery {

class Lumberjack {
  public:
    /// Name of the root object.
    static constexpr const char* kName = "Lumberjack";
    /// The animator controller asset.
    static constexpr const char* kAnimatorAsset = "Animations/Lumberjack";
    /// Height from the soles to the top of the cap, scene units.
    static constexpr float kHeight = 36.5f;

    /// Where Build puts the root: centred below the evaluation's piece and target in the
    /// play scene's view, a little in front of the lathe.
    static Vector3 Position() { return {0.0f, -92.0f, -20.0f}; }

    /// Builds the character, inactive, at Position(). Throws std::runtime_error naming the
    /// file when the shader or the animator asset is missing, and Assets::Error when the
    /// animator asset is malformed; nothing is created then.
    static GameObject& Build(Engine& engine);
};

}  // namespace turnery
