#pragma once
// Button: a widget that runs its actions when pressed.
//
// A press is a finger that goes down on the button and lifts inside it without having
// dragged (the event system's onPress). It runs `onClick` (the authored actions, in order),
// then the actions added with AddListener, in the order added. While a finger that went down
// on it is held, the target graphic is tinted `pressedColor`. A button that is not
// interactable stays visible, tinted `disabledColor`, still takes touches (the game under it
// gets none) but ignores presses.
//
// The button needs a RectTransform on its object; its touch rectangle is that rectangle,
// registered by the canvas. The target graphic defaults to a Graphic on the same object.
//
//   auto& button = object.AddComponent<Button>();
//   button.AddListener([&] { playSystem.NextState(); });

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Math.h"
#include "platform/Ref.h"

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
    /// Tint while a finger that went down on the button is held.
    Color pressedColor{0.75f, 0.75f, 0.75f, 1.0f};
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

    /// The touch events the canvas routes to the button; not for other callers.
    void HandlePointerDown(const PointerEvent& event);
    void HandlePointerUp(const PointerEvent& event);
    void HandlePress(const PointerEvent& event);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Applies the tint of the current state.
    void OnLateFrame() override;

  private:
    Graphic* Target() const;
    void ApplyTint();

    std::vector<Action> listeners_;
    std::vector<int> heldFingers_;
};

}  // namespace turnery::ui
