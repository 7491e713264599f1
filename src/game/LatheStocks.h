#pragma once
// LatheStocks: the lathe's headstock and tailstock, which hold the workpiece between them.
//
//   LatheStocks& stocks = LatheStocks::Build(engine, workpiece);   // object "Lathe"
//
// The headstock (a cast-iron housing with its spindle face) stands left of the piece, the
// tailstock (its body, quill and the steel centre that bears on the wood) right of it, both
// made of code-built meshes (PrimitiveMeshes) and lit like the chisel. The component keeps its
// object at the workpiece's place and scale every frame (not its spin), so the piece stays
// between the centres when it moves forward for painting; once the piece leaves for the
// evaluation (the play state is EvaluatingState) the stocks slide apart out of the picture and
// hide, leaving it to the verdict, the target and the finished piece.

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace turnery {

class LatheStocks : public Component {
  public:
    /// The workpiece whose place and scale the stocks take. Authored.
    ObjectRef workpiece;

    /// Name of the stocks' object and of its two parts.
    static constexpr const char* kName = "Lathe";
    static constexpr const char* kHeadstockName = "Headstock";
    static constexpr const char* kTailstockName = "Tailstock";

    /// Builds the stocks for `piece` (the game's workpiece: 90 long, radius 30, spinning about
    /// its local x); returns the component. Throws std::runtime_error naming the file when the
    /// lit shader cannot be read.
    static LatheStocks& Build(Engine& engine, GameObject& piece);

    /// How fast the stocks slide apart at evaluation, and how far before they hide, units of
    /// the workpiece's (unscaled) frame.
    static constexpr float kSpreadSpeed = 160.0f;
    static constexpr float kSpreadGone = 90.0f;

    /// How far each stock has slid out from its place, workpiece units.
    float Spread() const { return spread_; }

  protected:
    /// Follows the workpiece; slides the stocks apart and hides them at evaluation.
    void OnLateFrame() override;

  private:
    float spread_ = 0.0f;
};

}  // namespace turnery
