/*
 * Passes each frame to the meter and copies the formatted reading into a text label at intervals.
 * The label is looked up by id on each frame and built again when the id no longer resolves.
 */
#include "framerate/FrameRateOverlay.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace turnery {

namespace {
constexpr double kRefreshSeconds = 0.25;
// Clear of the screen's edge by more than the 40 px nothing touchable may use, and short of
// the top bar's level text, which starts lower.
const Vector2 kSize{520.0f, 56.0f};
// Measured from the top-left anchor: 48 to the right and 8 down.
const Vector2 kOffset{48.0f, -8.0f};
constexpr float kFontSize = 36.0f;
}  // namespace

GameObject& FrameRateOverlay::TextObject() {
    if (built_) {
        // A failed lookup means that the object went with its scene, so control falls through and
        // builds a new one.
        if (GameObject* object = engine_.Resolve(text_)) return *object;
    }
    GameObject& canvas = engine_.CreateObject(kCanvasName);
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddConfiguredComponent<ui::Canvas>(
        [](ui::Canvas& c) { c.sortingOrder = kSortingOrder; });
    GameObject& text = ui::CreateUiObject(engine_, kTextName, canvas);
    ui::RectOf(text).PlaceAt(Vector2(0.0f, 1.0f), kSize, kOffset);
    ui::Text& label =
        ui::AddLabel(text, shown_, kFontSize, true, Color(1.0f, 1.0f, 0.6f, 1.0f),
                     ui::Alignment::MiddleLeft);
    label.shadowColor = Color(0.0f, 0.0f, 0.0f, 0.85f);
    label.shadowOffset = Vector2(3.0f, -3.0f);
    text_ = text.Id();
    built_ = true;
    return text;
}

void FrameRateOverlay::AddFrame(double intervalSeconds, double cpuMilliseconds) {
    meter_.Add(intervalSeconds, cpuMilliseconds);
    // A NaN fails the comparison and adds 0, so it cannot stick in the sum.
    sinceShown_ += intervalSeconds > 0.0 ? intervalSeconds : 0.0;
    GameObject& object = TextObject();
    // sinceShown_ starts at 1e9, so the first frame shows a reading at once. After that, frames of
    // 0.1 s refresh on every third one, at 0.3.
    if (sinceShown_ >= kRefreshSeconds || shown_.empty()) {
        sinceShown_ = 0.0;
        shown_ = FrameRateMeter::Format(meter_.Current());
    }
    auto* text = object.GetComponent<ui::Text>();
    if (text != nullptr && text->text != shown_) text->text = shown_;
}

}  // namespace turnery
