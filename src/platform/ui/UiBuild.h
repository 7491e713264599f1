#pragma once
// UiBuild: the small steps that every screen's building code repeats, so the home screen, the
// play interface, the level menu and the file browser put together objects, labels and
// pictures the same way.
//
//   GameObject& title = ui::CreateUiObject(engine, "Title", canvasObject);
//   ui::RectOf(title).PlaceAt({0.5f, 1.0f}, {900, 200}, {0, -150});
//   ui::AddLabel(title, "Turnery", 120.0f, true, kTitleColor);
//   ui::AddPicture(engine, badge, "home:panel", kCardColor);

#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/ui/Alignment.h"

namespace turnery {

class Engine;
class GameObject;

namespace ui {

class Image;
class RectTransform;
class Text;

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

/// Adds an image of the whole picture registered under `id` in the engine's TextureRegistry,
/// tinted by `tint`, taking no touches. Throws std::out_of_range naming the id when no picture
/// is registered under it.
Image& AddPicture(Engine& engine, GameObject& object, std::string_view id, const Color& tint);

}  // namespace ui
}  // namespace turnery
