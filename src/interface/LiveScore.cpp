/*
 * Keeps a score text in step with the workpiece. Two paths lead to Refresh: the workpiece's
 * shape-change action and the StartLevel event; StartEvaluating only hides the text.
 */
#include "interface/LiveScore.h"

#include <algorithm>
#include <stdexcept>

#include "carving/TurningController.h"
#include "events/GUIEventDispatcher.h"
#include "geometry/AxisAccuracy.h"
#include "levelmenu/ScoreText.h"
#include "platform/core/GameObject.h"

namespace turnery {

std::string LiveScore::Format(float accuracy) {
    return "Score " + ScoreText::ForAccuracy(accuracy);
}

void LiveScore::OnCreate() {
    if (!scoreText || !workpiece) {
        throw std::logic_error("LiveScore on '" + gameObject().Name() + "': " +
                               (!scoreText ? "scoreText" : "workpiece") + " is not assigned");
    }
    // The workpiece keeps this action, so it holds a Ref and does nothing once the score is
    // destroyed.
    Ref<LiveScore> self(this);
    workpiece->AddPostShapeChangeAction([self] {
        if (LiveScore* score = self.Get()) score->Refresh();
    });
    GUIEventDispatcher& events = GUIEventDispatcher::Instance();
    events.RegisterEvent(GUIEventID::StartLevel,
                         GUIEventCallback::Bind<&LiveScore::OnStartLevel>(this));
    events.RegisterEvent(GUIEventID::StartEvaluating,
                         GUIEventCallback::Bind<&LiveScore::OnStartEvaluating>(this));
}

void LiveScore::Refresh() {
    ui::Text* text = scoreText.Get();
    // A cut can arrive after the text is gone; it is then ignored instead of throwing.
    if (text == nullptr) return;
    text->text = Format(AxisAccuracy::Measure(workpiece.Get()));
}

void LiveScore::OnStartLevel(const GUIEventPayload& /*payload*/) {
    scoreText->gameObject().SetActive(true);
    // Measured again here because a new level may begin without a cut, and the text would keep the
    // previous score.
    Refresh();
}

void LiveScore::OnStartEvaluating(const GUIEventPayload& /*payload*/) {
    scoreText->gameObject().SetActive(false);
}

}  // namespace turnery
