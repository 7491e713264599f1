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
// The button needs a RectTransform on its object; its touch rectangle is that rectangle at
// the resting scale (TouchRect), registered by the canvas, so that pressing in does not
// shrink where the finger may lift. The target graphic defaults to a Graphic on the same
// object.
//
//   auto& button = object.AddComponent<Button>();
//   button.AddListener([&] { playSystem.NextState(); });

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
    /// That finger lifted inside without dragging: Press() (routed by the canvas).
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
};

}  // namespace turnery::ui
