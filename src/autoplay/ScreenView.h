#pragma once
// ScreenView: what the player bot may see of a running game.
//
//   ScreenView view(engine);
//   if (auto next = view.RectOf("NextButton")) finger.Tap(ScreenView::Centre(*next));
//   std::string label = view.TextOf("NextButton/Label").value_or("");
//   Vector2 pixel = *view.ToScreen({0.0f, -42.0f, 0.0f});
//
// It answers from the screen only: an interface object counts when it is shown (active in
// the hierarchy), and then gives its on-screen rectangle and the text it shows; a world point
// maps to the screen through the scene's main camera, as the renderer draws it. Nothing here
// changes the game.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/EventSystem.h"
#include "platform/core/Math.h"

namespace turnery {

class Engine;
class PatternShape;

class ScreenView {
  public:
    /// Looks at `engine`, which must outlive the view.
    explicit ScreenView(const Engine& engine) : engine_(engine) {}

    /// The screen rectangle of the shown interface object `name`, pixels; none when no such
    /// object is shown or it has no rectangle.
    std::optional<ScreenRect> RectOf(std::string_view name) const;
    /// The text shown by the interface object `name`; none when it is not shown or shows no
    /// text.
    std::optional<std::string> TextOf(std::string_view name) const;
    /// Where a world point appears on the screen, pixels; none without a main camera.
    std::optional<Vector2> ToScreen(const Vector3& world) const;
    /// The level's target pattern, as the game shows it over the carved piece; none before a
    /// level has started.
    static std::shared_ptr<const PatternShape> Pattern();

    /// Middle of a rectangle.
    static Vector2 Centre(const ScreenRect& rect) { return rect.min + 0.5f * rect.size; }

  private:
    const Engine& engine_;
};

}  // namespace turnery
