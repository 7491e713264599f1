#pragma once
// LiveScore: a small score at the top of the screen while the piece is carved and painted,
// updated with every cut from the judgement's own measure (AxisAccuracy), so the player sees
// where the piece stands before finishing.
//
//   text.AddConfiguredComponent<LiveScore>([&](LiveScore& s) {
//       s.scoreText = &text; s.workpiece = &controller; });
//
// It shows at every level start and hides when the evaluation begins (the panel then shows
// the judged accuracy). The text reads "Score N%", N the measure as ScoreText writes every
// score (one decimal, as the panel and the level menu show it), never below 0 (an outline far
// off the target has nothing to show).

#include <string>

#include "carving/TurningController.h"
#include "events/GUIEventPayload.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace turnery {


class LiveScore : public Component {
  public:
    /// The text written. Authored; required.
    Ref<ui::Text> scoreText;
    /// The workpiece whose profile is measured. Authored; required.
    Ref<TurningController> workpiece;

    /// The text for a measured accuracy.
    static std::string Format(float accuracy);
    /// Measures the workpiece against the current pattern and writes the text.
    void Refresh();

  protected:
    /// Checks the references, follows the workpiece's changes and registers for the level
    /// start and the evaluation with the dispatcher. Throws std::logic_error naming the
    /// object and the missing field.
    void OnCreate() override;

  private:
    void OnStartLevel(const GUIEventPayload& payload);
    void OnStartEvaluating(const GUIEventPayload& payload);
};

}  // namespace turnery
