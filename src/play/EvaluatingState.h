#pragma once
// EvaluatingState: the judgement. After the "PaintingToEvaluating" transition the carved
// profile is measured against the level's pattern, the accuracy is announced and the pattern
// is shown beside the piece; 1.5 s later the level is passed (accuracy above 0.2: the level
// number goes up, the reward is added and the record is saved before anyone is told, then the
// level's menu record takes the pass: won, best score, stars) or the player is asked to try
// again. From the judgement on the piece turns at 40°/s.

#include <optional>

#include "platform/core/Ref.h"
#include "play/PlayState.h"

namespace turnery {

class EvaluatingState : public PlayState {
  public:
    using PlayState::PlayState;

    /// The workpiece.
    ObjectRef target;
    /// The pattern silhouette shown beside the workpiece.
    ObjectRef patternProjectionGo;

    /// The player passes when the accuracy is strictly greater.
    static constexpr float kPassThreshold = 0.2f;
    /// Money per unit of accuracy.
    static constexpr float kRewardFactor = 500.0f;
    /// Wait between announcing the accuracy and the judgement, seconds.
    static constexpr float kDisplayPause = 1.5f;
    /// Spin rate after the judgement, degrees per second about the lathe axis.
    static constexpr float kSpinDegreesPerSecond = 40.0f;

    void Enter() override;
    void Exit() override {}
    void Update() override;
    void Reset() override {}
    std::string_view Name() const override { return "EvaluatingState"; }

    /// True once the judgement found a pass.
    bool PlayerPassed() const { return playerPassed_; }
    void SetPlayerPassed(bool passed) { playerPassed_ = passed; }
    /// True once the judgement was made.
    bool Judged() const { return rotateTarget_; }
    /// The measured accuracy; none before the measurement.
    std::optional<float> Accuracy() const { return accuracy_; }

    /// Whether an accuracy passes: strictly above the threshold (not a number fails).
    static bool Passes(float accuracy) { return accuracy > kPassThreshold; }
    /// The money a passing accuracy earns: accuracy × 500, rounded half to even.
    static int Reward(float accuracy);
    /// `value` + `amount`, held at the int range's ends instead of overflowing.
    static int SaturatingAdd(int value, int amount);

  private:
    Routine Schedule();
    void Judge(float accuracy);

    bool playerPassed_ = false;
    bool rotateTarget_ = false;
    std::optional<float> accuracy_;
};

}  // namespace turnery
