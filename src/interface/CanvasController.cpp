/*
 * Turns the level's events into visibility, button flags and text, with no state of its own beyond
 * the authored references. Creation checks those references and fills the shared
 * GUIEventDispatcher; after that, control enters through the bound handlers. Handlers that show or
 * hide an ObjectRef go through SetActive, which resolves the reference again through Required on
 * every call, so an object destroyed after creation is reported by field name. The evaluation
 * panel and the money text are typed Refs, checked where they are used and reported through the
 * same Missing.
 */
#include "interface/CanvasController.h"

#include "interface/MoneyText.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "events/GUIEventDispatcher.h"
#include "interface/MoneyText.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace turnery {

// All nine checks come before the first registration, so a controller with an unset field throws
// without leaving a callback bound to itself in the shared dispatcher. The objects Required
// returns are ignored here; the calls are made for their throw.
void CanvasController::OnCreate() {
    Required(turningToolsGroup, "turningToolsGroup");
    Required(colorPaintingToolsGroup, "colorPaintingToolsGroup");
    Required(decalPaintingToolsGroup, "decalPaintingToolsGroup");
    Required(nextStateButton, "nextStateButton");
    Required(resetStateButton, "resetStateButton");
    Required(resultText, "resultText");
    if (!evaluatingPanel) Missing("evaluatingPanel");
    Required(tryAgain, "tryAgain");
    if (!moneyText) Missing("moneyText");

    GUIEventDispatcher& d = GUIEventDispatcher::Instance();
    using C = CanvasController;
    d.RegisterEvent(GUIEventID::StartLevel, GUIEventCallback::Bind<&C::OnStartLevel>(this));
    d.RegisterEvent(GUIEventID::EnterTurning, GUIEventCallback::Bind<&C::ShowTurningTools>(this));
    d.RegisterEvent(GUIEventID::EnterColorPainting,
                    GUIEventCallback::Bind<&C::ShowColorPaintingTools>(this));
    d.RegisterEvent(GUIEventID::EnterDecalPainting,
                    GUIEventCallback::Bind<&C::ShowDecalPaintingTools>(this));
    d.RegisterEvent(GUIEventID::ExitTurning, GUIEventCallback::Bind<&C::HideTurningTools>(this));
    d.RegisterEvent(GUIEventID::ExitColorPainting,
                    GUIEventCallback::Bind<&C::HideColorPaintingTools>(this));
    d.RegisterEvent(GUIEventID::ExitDecalPainting,
                    GUIEventCallback::Bind<&C::HideDecalPaintingTools>(this));
    d.RegisterEvent(GUIEventID::EnterTurning,
                    GUIEventCallback::Bind<&C::EnableStateButtonsOnEnter>(this));
    d.RegisterEvent(GUIEventID::EnterColorPainting,
                    GUIEventCallback::Bind<&C::EnableStateButtonsOnEnter>(this));
    d.RegisterEvent(GUIEventID::EnterDecalPainting,
                    GUIEventCallback::Bind<&C::EnableStateButtonsOnEnter>(this));
    d.RegisterEvent(GUIEventID::ExitTurning,
                    GUIEventCallback::Bind<&C::DisableStateButtonsOnExit>(this));
    d.RegisterEvent(GUIEventID::ExitColorPainting,
                    GUIEventCallback::Bind<&C::DisableStateButtonsOnExit>(this));
    d.RegisterEvent(GUIEventID::ExitDecalPainting,
                    GUIEventCallback::Bind<&C::DisableStateButtonsOnExit>(this));
    // Runs before the panel's reaction to the same event, which can throw on a missing reference,
    // so the heading is already shown by then.
    d.RegisterEvent(GUIEventID::StartEvaluating, GUIEventCallback::Bind<&C::ShowResultText>(this));
    d.RegisterEvent(GUIEventID::StartEvaluating,
                    GUIEventCallback::Bind<&C::ShowAndStartEvaluatingPanel>(this));
    d.RegisterEvent(GUIEventID::UpdateMoney, GUIEventCallback::Bind<&C::WriteMoney>(this));
    d.RegisterEvent(GUIEventID::CanRestartOrGoNext,
                    GUIEventCallback::Bind<&C::EnableStateButtonsAfterPass>(this));
    d.RegisterEvent(GUIEventID::LetTryAgain, GUIEventCallback::Bind<&C::ShowTryAgain>(this));
}

// The callbacks are bound to this object, so they must not stay registered once it is gone. The
// call names no owner: it also drops, for example, the two reactions LiveScore registers.
void CanvasController::OnDestroy() { GUIEventDispatcher::Instance().ClearEvent(); }

// Each reference is resolved just before its use, so a missing one throws midway and the earlier
// changes stay. With resultText gone, for example, the groups are hidden and the buttons shown,
// but the panel and tryAgain keep their last state.
void CanvasController::OnStartLevel(const GUIEventPayload& /*param*/) {
    SetActive(turningToolsGroup, "turningToolsGroup", false);
    SetActive(colorPaintingToolsGroup, "colorPaintingToolsGroup", false);
    SetActive(decalPaintingToolsGroup, "decalPaintingToolsGroup", false);
    SetActive(nextStateButton, "nextStateButton", true);
    SetActive(resetStateButton, "resetStateButton", true);
    SetActive(resultText, "resultText", false);
    if (!evaluatingPanel) Missing("evaluatingPanel");
    evaluatingPanel->gameObject().SetActive(false);
    SetActive(tryAgain, "tryAgain", false);
}

void CanvasController::EnableStateButtons(bool flag) {
    // The pairs hold the address of each reference, so no ObjectRef is copied. The names decay to
    // const char*, which gives both pairs one type, as the braced list needs, although the
    // literals differ in length.
    for (auto [ref, field] : {std::pair{&nextStateButton, "nextStateButton"},
                              std::pair{&resetStateButton, "resetStateButton"}}) {
        // Looked up and switched one button at a time: if the reset button fails here, the
        // next-state button already has its new flag.
        auto* button = Required(*ref, field).GetComponent<ui::Button>();
        if (button == nullptr) {
            throw std::logic_error("CanvasController on '" + gameObject().Name() + "': " + field +
                                   " carries no Button");
        }
        button->interactable = flag;
    }
}

// Leaves the other two groups alone. A group goes away through its own Exit event or through
// OnStartLevel, so a phase entered without the previous one's Exit event would show two groups.
void CanvasController::ShowTurningTools() {
    SetActive(turningToolsGroup, "turningToolsGroup", true);
}
void CanvasController::ShowColorPaintingTools() {
    SetActive(colorPaintingToolsGroup, "colorPaintingToolsGroup", true);
}
void CanvasController::ShowDecalPaintingTools() {
    SetActive(decalPaintingToolsGroup, "decalPaintingToolsGroup", true);
}
void CanvasController::HideTurningTools() {
    SetActive(turningToolsGroup, "turningToolsGroup", false);
}
void CanvasController::HideColorPaintingTools() {
    SetActive(colorPaintingToolsGroup, "colorPaintingToolsGroup", false);
}
void CanvasController::HideDecalPaintingTools() {
    SetActive(decalPaintingToolsGroup, "decalPaintingToolsGroup", false);
}
void CanvasController::EnableStateButtonsOnEnter() { EnableStateButtons(true); }
void CanvasController::DisableStateButtonsOnExit() { EnableStateButtons(false); }
// Makes the buttons usable again without a new phase being entered, after an Exit event has
// switched them off.
void CanvasController::EnableStateButtonsAfterPass() { EnableStateButtons(true); }
void CanvasController::ShowResultText() { SetActive(resultText, "resultText", true); }
// Like the result text, this element has no hiding event of its own; it stays until the next
// OnStartLevel.
void CanvasController::ShowTryAgain() { SetActive(tryAgain, "tryAgain", true); }

// The panel's object has to be active before StartEvaluating, which starts a routine on it.
void CanvasController::ShowAndStartEvaluatingPanel(const GUIEventPayload& accuracy) {
    if (!evaluatingPanel) Missing("evaluatingPanel");
    evaluatingPanel->gameObject().SetActive(true);
    // Read after showing: a payload of another type leaves the panel shown and not started.
    evaluatingPanel->StartEvaluating(accuracy.Get<float>());
}

// The payload is the whole total, not a change, so the old text is simply replaced.
void CanvasController::WriteMoney(const GUIEventPayload& total) {
    if (!moneyText) Missing("moneyText");
    moneyText->text = MoneyText::Format(total.Get<int>());
}

// Declared [[noreturn]], so callers may use the reference right after their check without a return
// of their own.
void CanvasController::Missing(const char* field) const {
    throw std::logic_error("CanvasController on '" + gameObject().Name() + "': " + field +
                           " is not assigned or no longer exists");
}

GameObject& CanvasController::Required(const ObjectRef& ref, const char* field) const {
    GameObject* object = ref.Get();
    if (object == nullptr) Missing(field);
    return *object;
}

void CanvasController::SetActive(const ObjectRef& ref, const char* field, bool active) const {
    Required(ref, field).SetActive(active);
}

}  // namespace turnery
