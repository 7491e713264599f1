#pragma once
// TurningState: carving. The workpiece spins at 1200°/s and the player cuts it with the one
// live chisel, which this state creates from a chisel template, swaps and finally destroys.
//
// On Enter the carved silhouette is shown and the current level's pattern is given to both
// pattern silhouettes; the first is shown over the carved one as the target to carve towards.
// Exit destroys the chisel and hides all three silhouettes.

#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "play/PlayState.h"

namespace turnery {

class TurningState : public PlayState {
  public:
    using PlayState::PlayState;

    /// The workpiece; carries the TurningController.
    ObjectRef targetGo;
    /// The silhouette of the carved profile.
    ObjectRef targetProjGo;
    /// The target pattern's silhouette shown while carving.
    ObjectRef patternProjGo_1;
    /// The target pattern's silhouette shown at evaluation.
    ObjectRef patternProjGo_2;
    /// The workpiece's transform, which this state spins.
    Ref<Transform> targetTransform;
    /// Where the first chisel of the level appears (world position).
    Ref<Transform> chiselSpawnTransform;

    /// Spin rate while carving, degrees per second about the lathe axis.
    static constexpr float kSpinDegreesPerSecond = 1200.0f;

    void Enter() override;
    void Exit() override;
    void Update() override;
    /// Puts the live chisel back at its spawn place and the profile back to the blank.
    void Reset() override;
    std::string_view Name() const override { return "TurningState"; }

    /// Makes a clone of the chisel template `templateName` the live chisel: at the spawn place
    /// for the first chisel, else where the live one stands; nothing when the live chisel
    /// already is one of that name.
    void ReplaceChisel(std::string_view templateName);
    /// The live chisel, or none.
    GameObject* Chisel() const { return chiselGo.Get(); }

  private:
    ObjectRef chiselGo;
};

}  // namespace turnery
