#pragma once
// PieceKeeper: keeps every judged piece in the showroom's store.
//
// It sits on the workpiece's object in the play scene and listens to the play flow's events:
// StartEvaluating brings the accuracy (the record's level is the level being judged then),
// and the judgement (CanRestartOrGoNext for a pass, LetTryAgain otherwise) writes the piece:
// the profile relative to the lathe's axis, the paint downscaled to kPaintSide texels, the
// level, accuracy, verdict and date. A piece that cannot be kept is logged and the level goes
// on: keeping it never stands in the way of play.
//
//   workpiece.AddComponent<PieceKeeper>();      // PlayScene, beside the TurningController

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "events/GUIEventPayload.h"
#include "platform/core/Component.h"
#include "platform/render/Image.h"
#include "showroom/Piece.h"

namespace turnery {

class PieceKeeper : public Component {
  public:
    /// Side of the kept paint, texels.
    static constexpr int kPaintSide = 128;

    /// Where the pieces go; empty: the data folder's "pieces".
    std::filesystem::path folder;
    /// The date written with a piece; empty: the system clock's UTC time.
    std::function<std::string()> clock;

    /// The id of the last piece kept by this keeper, if any.
    const std::optional<std::string>& LastKept() const { return lastKept_; }

    /// `image` box-filtered to `side` × `side`, each texel the alpha-weighted mean of the
    /// texels it covers (so unpainted white does not pale the paint at its edges).
    static PiecePaint Downscale(const Image& image, int side);
    /// The current UTC time as ISO 8601 ("2027-01-03T04:22:00Z").
    static std::string UtcNow();

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    void OnEvaluated(const GUIEventPayload& payload);
    void OnPassed();
    void OnFailed();
    void Keep(bool passed);

    std::optional<float> accuracy_;
    int level_ = 1;
    std::optional<std::string> lastKept_;
};

}  // namespace turnery
