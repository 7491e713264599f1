#pragma once
// RectTransform: an interface object's rectangle, laid out in its parent's rectangle.
//
// Every interface object under a Canvas carries one. Its rectangle is found from the parent's
// (the RectTransform of the object's transform parent; the canvas's own rectangle is the
// whole screen) through the anchors, pivot, anchored position and size delta, in the canvas's
// reference pixels. A parent with an active layout group places its active children itself
// (their anchors and positions are then not read, only their sizeDelta where the group uses
// the children's own sizes), unless a child sets ignoreLayout. `scale` grows or shrinks the
// rectangle about its pivot, and its children with it (a button pressing in).
//
//   RectTransform& bar = RectTransform::CreateChild(canvasObject, "TopBar");
//   bar.anchorMin = {0, 1}; bar.anchorMax = {1, 1}; bar.pivot = {0.5f, 1};
//   bar.sizeDelta = {0, 160};             // full width, 160 reference pixels tall
//   ScreenRect pixels = bar.Rect();       // where it is on the screen now
//
// Rectangles are computed when asked, from the current fields, screen size and layout groups,
// so they are always up to date; nothing is cached.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventSystem.h"
#include "platform/core/Math.h"
#include "platform/ui/Layout.h"

namespace turnery {
class GameObject;
}

namespace turnery::ui {

class Canvas;

class RectTransform : public Component {
  public:
    /// Lower-left anchor, fractions of the parent's rectangle.
    Vector2 anchorMin{0.5f};
    /// Upper-right anchor, fractions of the parent's rectangle.
    Vector2 anchorMax{0.5f};
    /// The point of this rectangle that anchoredPosition places, fractions of its size.
    Vector2 pivot{0.5f};
    /// Offset of the pivot from the anchors' reference point, reference pixels.
    Vector2 anchoredPosition{0.0f};
    /// Size beyond the distance between the anchors, reference pixels (the size itself when
    /// both anchors are one point).
    Vector2 sizeDelta{100.0f};
    /// Scale about the pivot, applied to this rectangle and inherited by its children.
    Vector2 scale{1.0f};
    /// When set, a parent's layout group leaves this child out and it keeps its own placement.
    bool ignoreLayout = false;

    /// Creates an active child object of `parent` with a RectTransform (centre anchors,
    /// 100 × 100) and returns that RectTransform; the object belongs to the engine.
    static RectTransform& CreateChild(GameObject& parent, std::string name);

    /// Anchors both corners at one point of the parent (fractions), pivot there too, with
    /// this size and offset in reference pixels.
    void PlaceAt(Vector2 anchorAndPivot, Vector2 size, Vector2 offset = Vector2(0.0f));
    /// Stretches over the whole parent rectangle, inset by `inset` reference pixels a side.
    void Stretch(float inset = 0.0f);

    /// The rectangle in the canvas's reference pixels, from the canvas's lower-left corner.
    ScreenRect ReferenceRect() const;
    /// The rectangle on the screen, pixels from its lower-left corner (as touches are).
    ScreenRect Rect() const;
    /// Same as Rect().
    ScreenRect ScreenRectOf() const { return Rect(); }
    /// Scale accumulated from the canvas down to this rectangle (this one's included).
    Vector2 AccumulatedScale() const;

    /// The RectTransform of the transform parent, or none (at a canvas or outside one).
    RectTransform* ParentRect() const;
    /// The canvas this object sits under (its own included), or none.
    Canvas* RootCanvas() const;
};

}  // namespace turnery::ui
