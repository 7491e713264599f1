#pragma once
// Canvas: the root of an on-screen interface, scaled from a portrait reference screen.
//
// Put it on the interface's root object (with a RectTransform). Its rectangle is the whole
// screen; in reference pixels it is screen / ScaleFactor(), where the scale factor is
// min(screenWidth / reference.x, screenHeight / reference.y). So the whole reference screen
// (1080 × 1920) always fits: on a taller phone (9:19.5) the canvas is 1080 wide and taller than
// 1920, on a wider tablet (3:4) 1920 tall and wider than 1080, and anchored elements move with
// the screen's edges.
//
// Each frame (at its start and after the late updates) the canvas keeps the event system's
// registrations in step with its widgets: every active object under it that has an active
// Button, or an active Graphic with raycastTarget, registers its screen rectangle once, on
// top of those before it in hierarchy order (parents below children, earlier siblings below
// later ones; a canvas of a higher sortingOrder above one of a lower). Objects with a
// PointerHandler component register too; the canvas routes pointer, drag and scroll events
// up the hierarchy to them (see PointerHandler). Under a RectMask, the registered rectangle
// is the visible part, and a widget masked away entirely takes no touches. Rectangles follow
// layout and screen changes; registrations go when the widget is deactivated, disabled or
// destroyed, and all of them when the canvas is. UpdateRegistrations() does it now.
// The renderer draws every active canvas after the 3D scene (see UiDrawList, UiRenderer).
//
//   GameObject& root = engine.CreateObject("Canvas");
//   root.AddComponent<RectTransform>();
//   root.AddComponent<Canvas>();
//   engine.CreateObject("EventSystem").AddComponent<EventSystem>();

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace turnery::ui {

class Graphic;
class UiDrawList;

class Canvas : public Component {
  public:
    /// The screen the interface is authored for, reference pixels (portrait).
    Vector2 referenceResolution{1080.0f, 1920.0f};
    /// Canvases draw and take touches in increasing order; equal orders by object order.
    int sortingOrder = 0;

    /// Screen pixels per reference pixel now (see the header comment).
    float ScaleFactor() const;
    /// The screen's size in pixels now.
    Vector2 ScreenSize() const;
    /// The canvas's rectangle in reference pixels: origin 0, size screen / ScaleFactor().
    ScreenRect ReferenceRect() const;

    /// Appends the quads of every active graphic under this canvas, parents before children
    /// and siblings in order, to `list` (in screen pixels).
    void BuildDrawList(UiDrawList& list) const;
    /// Brings the event system's registrations of this canvas's widgets up to date now.
    void UpdateRegistrations();
    /// Registrations held now (one per touch-taking widget).
    std::size_t RegistrationCount() const { return registrations_.size(); }

  protected:
    /// Registers at once, so a touch in the next frame's first updates already sees them.
    void OnEnable() override;
    void OnStart() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Registration {
        Ref<GameObject> object;
        int id = 0;
        bool seen = false;
    };
    /// Fingers' press and drag targets, shared with the registered handlers.
    struct FingerTargets {
        std::unordered_map<int, Ref<GameObject>> press;
        std::unordered_map<int, Ref<GameObject>> drag;
    };
    void DropRegistrations();
    /// Sends a finger's further events to the registration of the object that took its drag.
    void HandOver(int fingerId, const GameObject& taker);
    /// The event handlers of one registered object.
    EventSystem::Handlers MakeHandlers(const Ref<GameObject>& ref);

    Ref<EventSystem> events_;
    std::shared_ptr<FingerTargets> targets_ = std::make_shared<FingerTargets>();
    std::unordered_map<std::uint64_t, Registration> registrations_;
};

}  // namespace turnery::ui
