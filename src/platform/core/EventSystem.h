#pragma once
// EventSystem: the interface's touch hit test and its press and drag events.
//
// Interface elements register a screen rectangle (pixels, lower-left origin) with the handlers
// they want. Each frame the system reads the engine's touches and, per finger:
//   - a touch that begins inside a rectangle is captured by the topmost one there (the one
//     registered last);
//   - once the finger has moved more than `dragThreshold` pixels from where it pressed, the
//     element gets onBeginDrag, then onDrag on every later move, and onEndDrag when the finger
//     lifts or is cancelled;
//   - a finger that lifts without having dragged, still inside the element, is a press
//     (onPress), the way a button is clicked;
//   - the capturing element also hears when the finger goes down (onPointerDown) and when it
//     lifts or is cancelled or its element lost it (onPointerUp), for a pressed look;
//   - a scroll-wheel turn goes to the topmost element under the pointer (onScroll).
// Elements with a higher depth (SetDepth) lie over those with a lower one; among equal
// depths the one registered later is on top.
// Every event carries the finger, its current position and the position where it pressed.
//
// While enabled, the system installs itself as the engine's interface hit test, so
// Input::IsFingerOverInterface (and through it TouchUtility::TouchedUI) answers whether a
// finger lies over any registered rectangle. A scene has one event system.
//
//   auto& events = engine.CreateObject("EventSystem").AddComponent<EventSystem>();
//   int id = events.Register({{0, 0}, {200, 80}}, {.onPress = [](const PointerEvent&) { ... }});

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"

namespace turnery {

/// An axis-aligned screen rectangle in pixels from the lower-left corner.
struct ScreenRect {
    /// Lower-left corner, pixels.
    Vector2 min{0.0f};
    /// Width and height, pixels.
    Vector2 size{0.0f};
    /// Inclusive of the lower and left sides, exclusive of the upper and right ones.
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
};

/// What an interface element is told about a finger.
struct PointerEvent {
    /// The finger's id.
    int fingerId = 0;
    /// Where the finger is now, pixels.
    Vector2 position{0.0f};
    /// Where the finger first touched the screen, pixels.
    Vector2 pressPosition{0.0f};
    /// Movement since the previous event of this finger, pixels.
    Vector2 delta{0.0f};
    /// For onScroll only: the wheel steps (see ScrollInput); zero otherwise.
    Vector2 scrollDelta{0.0f};
};

class EventSystem : public Component {
  public:
    using Handler = std::function<void(const PointerEvent&)>;

    /// The callbacks of one element; any of them may be empty.
    struct Handlers {
        Handler onPress{};
        Handler onBeginDrag{};
        Handler onDrag{};
        Handler onEndDrag{};
        Handler onPointerDown{};
        Handler onPointerUp{};
        Handler onScroll{};
    };

    /// Distance in pixels a finger must move from its press before it counts as a drag.
    float dragThreshold = 10.0f;

    /// Registers an element; returns its id (ids are never reused).
    int Register(const ScreenRect& rect, Handlers handlers);
    /// Removes an element; a finger it had captured sends nothing more. Unknown ids are ignored.
    void Unregister(int id);
    /// Moves or resizes an element. Throws std::out_of_range for an unknown id.
    void SetRect(int id, const ScreenRect& rect);
    /// Sets how high an element lies (default 0): higher depths take touches first. Throws
    /// std::out_of_range for an unknown id.
    void SetDepth(int id, int depth);
    /// Hands the finger's further events to another element (a parent that took its drag),
    /// so they keep coming when the first element goes away. Unknown fingers or ids are
    /// ignored.
    void Capture(int fingerId, int elementId);
    /// Removes every element.
    void Clear();
    std::size_t ElementCount() const { return elements_.size(); }

    /// True when the pixel lies inside a registered rectangle.
    bool IsOverInterface(Vector2 pixel) const;

  protected:
    /// Installs the interface hit test.
    void OnEnable() override;
    /// Removes the hit test and forgets captured fingers.
    void OnDisable() override;
    /// Removes the hit test, which refers to this system; runs even when a handler's exception
    /// stopped the system and OnDisable is no longer called.
    void OnDestroy() override;
    /// Turns this frame's touches and scroll-wheel turns into events.
    void OnFrame() override;

  private:
    struct Element {
        int id;
        ScreenRect rect;
        Handlers handlers;
        int depth = 0;
    };
    struct Pointer {
        int fingerId;
        int elementId;
        Vector2 pressPosition;
        Vector2 lastPosition;
        bool dragging;
    };

    const Element* Find(int id) const;
    /// The topmost element under the pixel, or none.
    const Element* Hit(Vector2 pixel) const;
    /// Calls one handler of the element, if the element still exists and has that handler.
    void Send(int elementId, Handler Handlers::*which, const PointerEvent& event);

    std::vector<Element> elements_;
    std::vector<Pointer> pointers_;
    int nextId_ = 1;
};

}  // namespace turnery
