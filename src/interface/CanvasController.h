#pragma once
// CanvasController: makes the play scene's interface follow the level's events.
//
// At creation it registers eighteen reactions with the dispatcher, in this order (where one
// event has two, they run in this order):
//    1 StartLevel          OnStartLevel
//    2 EnterTurning        show the chisel group          8 EnterTurning        buttons usable
//    3 EnterColorPainting  show the colour group          9 EnterColorPainting  buttons usable
//    4 EnterDecalPainting  show the decal group          10 EnterDecalPainting  buttons usable
//    5 ExitTurning         hide the chisel group         11 ExitTurning         buttons unusable
//    6 ExitColorPainting   hide the colour group         12 ExitColorPainting   buttons unusable
//    7 ExitDecalPainting   hide the decal group          13 ExitDecalPainting   buttons unusable
//   14 StartEvaluating     show the result text
//   15 StartEvaluating     show the evaluation panel and start it with the accuracy (a float)
//   16 UpdateMoney         money text = "$" and the total (an int)
//   17 CanRestartOrGoNext  buttons usable
//   18 LetTryAgain         show the try-again element
// A group is shown before the buttons become usable because showing it selects its first
// tool and hands it to the state. When destroyed, the controller empties the dispatcher of
// every registration, its own and all others, as the interface leaves with its scene.
//
// The state buttons' presses are bound on the buttons themselves; the controller only
// switches their interactable flags (next-state button first).

#include "events/GUIEventPayload.h"
#include "interface/EvaluatingPanel.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace turnery {

class CanvasController : public Component {
  public:
    /// The chisel button group; shown while carving. Authored; required.
    ObjectRef turningToolsGroup;
    /// The colour button group; shown while colour painting. Authored; required.
    ObjectRef colorPaintingToolsGroup;
    /// The decal button group; shown while decal painting. Authored; required.
    ObjectRef decalPaintingToolsGroup;
    /// Carries the Button that moves the level to its next phase. Authored; required.
    ObjectRef nextStateButton;
    /// Carries the Button that restarts the level. Authored; required.
    ObjectRef resetStateButton;
    /// The result heading, shown when the evaluation begins. Authored; required.
    ObjectRef resultText;
    /// The accuracy panel; its object is shown and hidden here. Authored; required.
    Ref<EvaluatingPanel> evaluatingPanel;
    /// Shown when the level is not passed. Authored; required.
    ObjectRef tryAgain;
    /// Shows the player's money total. Authored; required.
    Ref<ui::Text> moneyText;

    /// Number of reactions registered at creation.
    static constexpr int kRegistrationCount = 18;

  protected:
    /// Checks the nine references (a missing one stops the controller, naming the field),
    /// then registers the reactions.
    void OnCreate() override;
    /// Empties the dispatcher.
    void OnDestroy() override;

  private:
    /// Hides the three groups, shows both state buttons (their flags kept), hides the result
    /// text, the evaluation panel and the try-again element.
    void OnStartLevel(const GUIEventPayload& param);
    /// Sets the interactable flag of the next-state button, then of the reset button.
    void EnableStateButtons(bool flag);

    void ShowTurningTools();
    void ShowColorPaintingTools();
    void ShowDecalPaintingTools();
    void HideTurningTools();
    void HideColorPaintingTools();
    void HideDecalPaintingTools();
    void EnableStateButtonsOnEnter();
    void DisableStateButtonsOnExit();
    void ShowResultText();
    void ShowAndStartEvaluatingPanel(const GUIEventPayload& accuracy);
    void WriteMoney(const GUIEventPayload& total);
    void EnableStateButtonsAfterPass();
    void ShowTryAgain();

    /// The object behind `ref`; throws std::logic_error naming the object and `field` when
    /// it is unset or gone.
    GameObject& Required(const ObjectRef& ref, const char* field) const;
    /// Throws std::logic_error naming the object and `field` as unset or gone.
    [[noreturn]] void Missing(const char* field) const;
    void SetActive(const ObjectRef& ref, const char* field, bool active) const;
};

}  // namespace turnery
