#pragma once
// UiBuild: the small steps that every screen's building code repeats, so the home screen, the
// play interface, the level menu and the file browser put together objects, labels and
// pictures the same way.
//
//   GameObject& title = ui::CreateUiObject(engine, "Title", canvasObject);
//   ui::RectOf(title).PlaceAt({0.5f, 1.0f}, {900, 200}, {0, -150});
//   ui::AddLabel(title, "Turnery", 120.0f, true, kTitleColor);
//   ui::AddPicture(engine, badge, "home:panel", kCardColor);
//
//   ui::EnsureEventSystem(engine);
//   GameObject& canvas = ui::CreateScreenCanvas(engine, "ShopCanvas", {1080, 1920});
//   GameObject& home = ui::CreateUiObject(engine, "ShopHome", canvas);
//   ui::RectOf(home).PlaceAt({0, 1}, {240, 140}, {40, -40});
//   ui::MakeLabelledButton(engine, home, "ui:button", kTint, "Home", {.size = 56.0f});

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/ui/Alignment.h"

namespace turnery {

class Engine;
class GameObject;

namespace ui {

class Button;
class Image;
class RectTransform;
class Text;

/// How a label looks. With a `shadow`, the glyphs are drawn over a copy of themselves in that
/// colour, shifted down and to the right by 5 % of the size, so light text reads on wood.
struct LabelStyle {
    /// Reference pixels.
    float size = 48.0f;
    bool bold = true;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::optional<Color> shadow = std::nullopt;
    Alignment alignment = Alignment::MiddleCenter;
};

/// Creates the object "EventSystem" with the engine's EventSystem unless the scene has one,
/// so that a screen's buttons take touches.
void EnsureEventSystem(Engine& engine);

/// Creates a top-level object named `name` with a RectTransform and a Canvas laid out on the
/// `reference` screen size: the root of a screen's interface.
GameObject& CreateScreenCanvas(Engine& engine, const std::string& name, Vector2 reference);

/// Creates an object named `name` under `parent` with a RectTransform (centre anchors,
/// 100 × 100), active or not; the object belongs to the engine.
GameObject& CreateUiObject(Engine& engine, const std::string& name, GameObject& parent,
                           bool active = true);

/// The RectTransform of an interface object; the object must have one.
RectTransform& RectOf(GameObject& object);

/// Adds a text of `size` reference pixels in `color`, bold or regular, placed by `alignment`;
/// it takes no touches, so a label never hides a touch from what lies under it.
Text& AddLabel(GameObject& object, const std::string& text, float size, bool bold,
               const Color& color, Alignment alignment = Alignment::MiddleCenter);

/// Adds a text in `style` (AddLabel, then the style's shadow if it has one).
Text& AddLabel(GameObject& object, const std::string& text, const LabelStyle& style);

/// Makes the (placed) `object` a button: a face of the picture registered under `pictureId`,
/// tinted by `tint`, that takes the touches, and a child "<object's name>/Label" filling it
/// with `text` in `style`. Throws std::out_of_range naming the id when no picture is
/// registered under it.
Button& MakeLabelledButton(Engine& engine, GameObject& object, std::string_view pictureId,
                           const Color& tint, const std::string& text, const LabelStyle& style);

/// Adds an image of the whole picture registered under `id` in the engine's TextureRegistry,
/// tinted by `tint`, taking no touches. Throws std::out_of_range naming the id when no picture
/// is registered under it.
Image& AddPicture(Engine& engine, GameObject& object, std::string_view id, const Color& tint);

}  // namespace ui
}  // namespace turnery
