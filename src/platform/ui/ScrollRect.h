#pragma once
// ScrollRect: a scroll view — a viewport that shows part of a larger content rectangle, moved
// by dragging and by the scroll wheel.
//
// The content is a RectTransform under the viewport (usually anchored and pivoted at the
// viewport's upper-left corner); the scroll view moves it by changing its anchoredPosition.
// Put a RectMask on the viewport so that the content is clipped to it (ScrollRect::Build makes
// the usual arrangement). Positions, sizes and velocities are in the canvas's reference pixels.
//
// A drag anywhere over the view (also one that starts on a button in the content) moves the
// content with the finger, along the enabled axes; a view that moves along one axis only
// leaves drags that start across that axis to a scroll view above it. When the finger lifts, the content keeps
// its velocity (with inertia on), losing speed by `decelerationRate` each second, and comes to
// rest within bounds: the content may not leave a gap in the viewport where there is more
// content (a content smaller than the viewport rests at its left or top edge). With
// MovementType::Elastic the content can be pulled past its bounds, harder the further, and
// springs back in about `elasticity` seconds; Clamped never lets it past; Unrestricted lets it
// go anywhere. A finger that goes down on the view stops a glide.
//
// Normalised position: 0…1 per axis over the range the content can move; x = 0 shows the left
// end, y = 0 the bottom end (y = 1 the top). Every change of the content's position, by a
// finger, the glide, the wheel or code, calls the onValueChanged actions with the normalised
// position. A linked Scrollbar shows that position and the visible fraction, and scrolls the
// view when it is moved.
//
//   ScrollRect& view = ScrollRect::Build(canvasObject, "Levels", {1080, 1500});
//   view.horizontal = true; view.vertical = false; view.inertia = false;
//   view.Content().sizeDelta = {1080 * 3, 1500};
//   view.onValueChanged.push_back([](Vector2 at) { /* at.x 0…1 */ });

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
class Scrollbar;

/// How the content may move past its bounds.
enum class MovementType {
    Unrestricted,  ///< anywhere
    Elastic,       ///< past them while pulled, springing back when let go
    Clamped        ///< never past them
};

class ScrollRect : public Component, public PointerHandler {
  public:
    using ValueChanged = std::function<void(Vector2 normalizedPosition)>;

    /// The moving rectangle; required (a scroll view without one does nothing).
    Ref<RectTransform> content;
    /// The visible window; none uses the scroll view's own RectTransform.
    Ref<RectTransform> viewport;
    /// Whether the content moves sideways.
    bool horizontal = true;
    /// Whether the content moves up and down.
    bool vertical = true;
    /// Behaviour at the bounds.
    MovementType movementType = MovementType::Elastic;
    /// Time the content takes to spring back into bounds (Elastic), seconds.
    float elasticity = 0.1f;
    /// Whether the content keeps moving after the finger lifts.
    bool inertia = true;
    /// Fraction of the velocity left after one second of gliding (0 stops at once, 1 never
    /// slows down).
    float decelerationRate = 0.135f;
    /// Reference pixels the content moves per scroll-wheel step.
    float scrollSensitivity = 60.0f;
    /// Run in order on every change of the content's position.
    std::vector<ValueChanged> onValueChanged;

    /// Makes a scroll view under `parent`: an object `name` of `size` reference pixels
    /// (centred), with the ScrollRect, a child "Viewport" stretched over it with a RectMask,
    /// and its child "Content" anchored at the viewport's upper-left corner, of the same size.
    /// Objects belong to the engine.
    static ScrollRect& Build(GameObject& parent, std::string name, Vector2 size);

    /// The content; throws std::logic_error naming the object when it is not set.
    RectTransform& Content() const;
    /// The viewport in use (viewport, else the own RectTransform); throws std::logic_error
    /// naming the object when there is neither.
    RectTransform& Viewport() const;

    /// Velocity of the content, reference pixels per second.
    Vector2 Velocity() const { return velocity_; }
    /// Sets the velocity (a fling by code); the content glides from it when not dragged.
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    /// Stops the content where it is (a spring-back into bounds still runs).
    void StopMovement() { velocity_ = Vector2(0.0f); }
    /// The content's anchoredPosition, reference pixels.
    Vector2 ContentPosition() const;
    /// Moves the content to that anchoredPosition (not limited to bounds).
    void SetContentPosition(Vector2 position);
    /// The normalised position (see the header); an axis the content cannot move along reads
    /// 0 for x and 1 for y.
    Vector2 NormalizedPosition() const;
    /// Moves the content to a normalised position (values outside 0…1 go past the bounds).
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    /// Sets the normalised x only.
    void SetHorizontalNormalizedPosition(float x);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    /// Sets the normalised y only.
    void SetVerticalNormalizedPosition(float y);
    /// How far the content must move to be within bounds, reference pixels (0 when within).
    Vector2 OutOfBounds() const;
    /// The part of the content the viewport shows per axis, 0…1 (1 when the content is no
    /// larger than the view), less while the content is pulled past an end: what a scroll
    /// bar's handle covers.
    Vector2 VisibleFraction() const;
    /// Links a bar to the x axis (none unlinks): the view sets its value and size, and moving
    /// the bar scrolls the view.
    void SetHorizontalScrollbar(Scrollbar* bar);
    /// Links a bar to the y axis in the same way.
    void SetVerticalScrollbar(Scrollbar* bar);
    /// The bar linked to the x axis, or none.
    Scrollbar* HorizontalScrollbar() const;
    /// The bar linked to the y axis, or none.
    Scrollbar* VerticalScrollbar() const;

    /// True while a finger drags the content.
    bool IsDragging() const { return draggingFinger_.has_value(); }

    bool OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    bool OnScroll(const PointerEvent& event) override;

  protected:
    /// Stops a glide under a finger that goes down, then glides, springs back and measures
    /// the drag's velocity for this frame.
    void OnFrame() override;
    void OnDisable() override;

  private:
    /// Screen pixels per reference pixel at the content's parent.
    float PixelsPerUnit() const;
    /// The anchoredPosition change that moves the content's rectangle by `shift` (reference
    /// pixels).
    Vector2 ToAnchored(Vector2 shift) const;
    /// Sets the content's anchoredPosition and tells the listeners when it changed.
    void MoveTo(Vector2 anchored);
    /// The rubber-banded length of a pull `overshoot` past a bound of a view `viewSize` long.
    static float RubberBand(float overshoot, float viewSize);
    /// Brings the linked bars' values and sizes up to date.
    void UpdateScrollbars();
    void Link(Ref<Scrollbar>& slot, Scrollbar* bar, int axis);

    std::optional<int> draggingFinger_;
    Vector2 pointerStart_{0.0f};
    Vector2 contentStart_{0.0f};
    Vector2 velocity_{0.0f};
    Vector2 previousPosition_{0.0f};
    bool havePrevious_ = false;
    Ref<Scrollbar> bars_[2];
};

}  // namespace turnery::ui
