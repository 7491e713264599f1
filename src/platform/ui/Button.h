#pragma once
// Button: a widget that runs its actions when pressed.
//
// A press is a finger that goes down on the button and lifts inside it without having
// dragged (the event system's onPress). It runs `onClick` (the authored actions, in order),
// then the actions added with AddListener, in the order added. While a finger that went down
// on it is held over it, the button looks pressed: the target graphic is tinted
// `pressedColor` and the RectTransform's scale is `pressedScale` times its resting scale (the
// children shrink with it), back to rest when the finger lifts or slides off. A button that
// is not interactable stays visible, tinted `disabledColor`, never presses in, still takes
// touches (the game under it gets none) but ignores presses.
//
// A button can guard against taps meant for what was there a moment ago: with
// `pressGuardSeconds` above 0 (kScreenGuardSeconds is the game's choice for buttons that move
// on or throw work away), a finger's press that lands within that much frame time (as handed
// in, unscaled) of the button's showing (its activation) or of a GuardPresses call does
// nothing, so a quick second tap never lands on what replaced the first. Press() itself, the
// programmatic press, is not guarded.
//
// The button needs a RectTransform on its object; its touch rectangle is that rectangle at
// the resting scale (TouchRect), registered by the canvas, so that pressing in does not
// shrink where the finger may lift. The target graphic defaults to a Graphic on the same
// object.
//
//   auto& button = object.AddComponent<Button>();
//   button.AddListener([&] { playSystem.NextState(); });

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace turnery::ui {

class Graphic;

class Button : public Component {
  public:
    using Action = std::function<void()>;

    /// Whether presses are accepted.
    bool interactable = true;
    /// The authored actions, run first on a press in this order.
    std::vector<Action> onClick;
    /// The graphic tinted for the pressed and disabled looks; none uses a Graphic on the
    /// button's own object.
    Ref<Graphic> targetGraphic;
    /// Tint while not pressed.
    Color normalColor{1.0f};
    /// Tint while the button looks pressed.
    Color pressedColor{0.75f, 0.75f, 0.75f, 1.0f};
    /// Factor on the RectTransform's scale while the button looks pressed.
    float pressedScale = 0.92f;
    /// Tint while not interactable.
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    /// How long after showing, or after GuardPresses, a finger's press does nothing, seconds;
    /// 0 (the default) never guards.
    float pressGuardSeconds = 0.0f;
    /// The guard of buttons whose press changes the screen or throws work away, seconds.
    static constexpr float kScreenGuardSeconds = 0.3f;

    /// Makes finger presses do nothing for the next pressGuardSeconds (for a button whose
    /// meaning just changed, such as one that became usable again after a transition).
    void GuardPresses();
    /// True while finger presses do nothing.
    bool PressesGuarded() const { return guardLeft_ > 0.0f; }

    /// Adds an action run on every press after the authored ones and earlier added ones.
    void AddListener(Action action);
    /// Removes the actions added with AddListener; the authored onClick stays.
    void RemoveAllListeners();
    /// Actions added with AddListener.
    std::size_t ListenerCount() const { return listeners_.size(); }

    /// Runs the press now, as a finger would (nothing when not interactable or inactive).
    void Press();
    /// True while a finger that went down on the button is held.
    bool IsPressed() const { return !heldFingers_.empty(); }
    /// True while the button shows its pressed look (tint and scale): interactable, with a
    /// held finger over its touch rectangle.
    bool LooksPressed() const { return looksPressed_; }
    /// The button's rectangle on the screen at its resting scale, pixels (the touch
    /// rectangle); empty without a RectTransform.
    ScreenRect TouchRect() const;

    /// A finger went down on the button (routed by the canvas; not for other callers).
    void HandlePointerDown(const PointerEvent& event);
    /// That finger lifted, was cancelled or vanished (routed by the canvas).
    void HandlePointerUp(const PointerEvent& event);
    /// That finger lifted inside without dragging: Press() unless guarded (routed by the
    /// canvas).
    void HandlePress(const PointerEvent& event);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Applies the tint of the current state.
    void OnLateFrame() override;

  private:
    Graphic* Target() const;
    /// Updates the tint and the scale to the current state.
    void ApplyLook();
    /// Whether a held finger lies over the touch rectangle.
    bool HeldFingerOver() const;
    /// Puts the RectTransform's scale back to rest.
    void Release();

    std::vector<Action> listeners_;
    std::vector<int> heldFingers_;
    bool looksPressed_ = false;
    /// The RectTransform's scale when the press-in began.
    Vector2 restingScale_{1.0f};
    /// Guard time left, seconds; the frame that set it does not count down.
    float guardLeft_ = 0.0f;
    std::uint64_t guardFrame_ = 0;
};

}  // namespace turnery::ui
