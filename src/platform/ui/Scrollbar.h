#pragma once
// Scrollbar: a track with a handle that shows, and sets, a position from 0 to 1.
//
// The handle covers `Size()` of the track (0…1) and sits at `Value()`: 0 at the track's left
// (or bottom) end, 1 at its right (or top) end. Dragging the handle, or the track, moves the
// value with the finger and runs the onValueChanged actions. A ScrollRect linked to the bar
// (ScrollRect::SetHorizontalScrollbar / SetVerticalScrollbar) keeps value and size in step
// with its content: the size is the visible fraction of the content, smaller while the
// content is pulled past an end; moving the bar scrolls the view.
//
//   Scrollbar& bar = Scrollbar::Build(canvasObject, "Pages", {800, 40},
//                                     ScrollbarDirection::LeftToRight);
//   view.SetHorizontalScrollbar(&bar);
//   float v = bar.Value();

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace turnery::ui {

class RectTransform;

/// Which way the value grows along the track.
enum class ScrollbarDirection {
    LeftToRight,  ///< 0 at the left end
    BottomToTop   ///< 0 at the bottom end
};

class Scrollbar : public Component, public PointerHandler {
  public:
    using Action = std::function<void(float value)>;

    /// The handle, placed by the bar inside the track (its object's parent rectangle is the
    /// track); optional.
    Ref<RectTransform> handleRect;
    /// Which way the value grows.
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
    /// Whether fingers move the handle.
    bool interactable = true;
    /// Run in order on every change of the value (not for SetValueWithoutNotify).
    std::vector<Action> onValueChanged;

    /// Makes a bar under `parent`: an object `name` of `size` reference pixels (centred) with
    /// a dark track Image and the Scrollbar, and a child "Handle" with a light Image. Objects
    /// belong to the engine.
    static Scrollbar& Build(GameObject& parent, std::string name, Vector2 size,
                            ScrollbarDirection direction);

    /// Position of the handle, 0…1.
    float Value() const { return value_; }
    /// Sets the position (clamped to 0…1) and runs onValueChanged when it changed.
    void SetValue(float value);
    /// Sets the position (clamped) without running any action.
    void SetValueWithoutNotify(float value);
    /// Part of the track the handle covers, 0…1.
    float Size() const { return size_; }
    /// Sets that part (clamped to 0…1).
    void SetSize(float size);

    bool OnPointerDown(const PointerEvent& event) override;
    bool OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

  protected:
    /// Places the handle for the current value and size.
    void OnLateFrame() override;

  private:
    void PlaceHandle();
    /// Length of the track along the bar, screen pixels.
    float TrackPixels() const;

    float value_ = 0.0f;
    float size_ = 0.2f;
    std::optional<int> draggingFinger_;
};

}  // namespace turnery::ui
