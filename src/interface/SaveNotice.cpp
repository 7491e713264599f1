/*
 * Builds a notice line under a canvas and shows or hides it to match a yes-or-no source. Build
 * makes a stretched holder carrying this component and a separate text line below it; Follow then
 * asks the source at creation and in each late frame.
 */
#include "interface/SaveNotice.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "progress/ProgressCommit.h"

namespace turnery {

namespace {
const Color kNoticeColor{1.0f, 0.86f, 0.62f, 1.0f};
const Color kNoticeShadow{0.08f, 0.05f, 0.03f, 0.9f};
}  // namespace

SaveNotice& SaveNotice::Build(Engine& engine, GameObject& canvas) {
    GameObject& holder = ui::CreateUiObject(engine, kName, canvas);
    ui::RectOf(holder).Stretch();
    GameObject& line = ui::CreateUiObject(engine, std::string(kName) + "/Line", holder, false);
    ui::RectOf(line).PlaceAt(Vector2(0.5f, 0.0f), Vector2(1000.0f, 70.0f), Vector2(0.0f, 60.0f));
    ui::Text& text = ui::AddLabel(line, kText, 44.0f, true, kNoticeColor);
    text.shadowColor = kNoticeShadow;
    return holder.AddConfiguredComponent<SaveNotice>([&line](SaveNotice& n) { n.line_ = &line; });
}

bool SaveNotice::Shown() const { return line_ != nullptr && line_->ActiveSelf(); }

void SaveNotice::OnCreate() {
    // A source set before creation is kept; only an empty one falls back to ProgressCommit.
    if (!unsaved) unsaved = [] { return ProgressCommit::Unsaved(); };
    Follow();
}

void SaveNotice::OnLateFrame() { Follow(); }

void SaveNotice::Follow() {
    if (line_ == nullptr) return;
    const bool show = unsaved();
    // Switches the line, not the holder, so this component's own object stays active and can show
    // the line again.
    if (line_->ActiveSelf() != show) line_->SetActive(show);
}

}  // namespace turnery
