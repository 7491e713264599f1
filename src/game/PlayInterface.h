#pragma once
// PlayInterface: the play scene's on-screen interface, laid out on a 1080 × 1920 portrait
// reference screen (the canvas scales it to the phone and keeps the whole of it visible).
//
//   PlayInterface::Parts ui = PlayInterface::Build(engine, lumberjack);
//
// What it builds, bottom up (reference pixels):
//   - the state buttons in the bottom corners, 40 px in from the edges: reset (left) and
//     next (right, labelled for what a press does), bound to the play system;
//   - above them, the tool row of the current phase: chisels, colours or decals, one 160 px
//     button a tool, at most kToolsPerRow to a row, the first row on top; the decal group's
//     first child is the "Gallery" button above its row, which opens the file browser
//     (GalleryPictureTake) so that a picture of the player's own becomes the brush;
//   - the money at the top right; at evaluation the panel (accuracy text, bar, verdict) and
//     the result heading under the top bar, and a "Try again" button after a failed level;
//     the texts over the scene carry a dark shadow, and the buttons press in about their
//     centres;
//   - the background quad behind the lathe, a workshop (assets/shaders/Workshop.glsl) in the
//     level's colour, and an event system, so that a finger over any button is the
//     interface's and not the chisel's or the brush's.
// The tool row's top stays below the chisel's resting height, out of its path.
//
// ToolButtonCentre gives a tool button's centre from the same numbers, for touch replays
// and tests.

#include <vector>

#include "look/Look.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace turnery {

class CanvasController;
class ChiselButtonGroup;
class ColorPaintButtonGroup;
class DecalPaintButtonGroup;
namespace Gallery {
class GalleryPictureTake;
}  // namespace Gallery
class EvaluatingPanel;
namespace ui {
class Button;
class Text;
}  // namespace ui

class PlayInterface {
  public:
    /// The objects the builder made. Pointers into the engine, valid until destroyed.
    struct Parts {
        /// The canvas's root object.
        GameObject* canvas = nullptr;
        /// The controller that shows and hides the parts below with the level's events.
        CanvasController* controller = nullptr;
        /// The three tool groups.
        ChiselButtonGroup* chisels = nullptr;
        ColorPaintButtonGroup* colours = nullptr;
        DecalPaintButtonGroup* decals = nullptr;
        /// The picture import behind the decal group's gallery button (its first child).
        Gallery::GalleryPictureTake* gallery = nullptr;
        /// The buttons of each group, in table order (the decal group's from entry 1).
        std::vector<ui::Button*> chiselButtons, colourButtons, decalButtons;
        /// The state buttons and the try-again panel's button.
        ui::Button* next = nullptr;
        ui::Button* reset = nullptr;
        ui::Button* tryAgain = nullptr;
        /// The evaluation panel.
        EvaluatingPanel* panel = nullptr;
        /// Texts: money, accuracy, verdict, result heading, next button's label.
        ui::Text* money = nullptr;
        ui::Text* accuracy = nullptr;
        ui::Text* verdict = nullptr;
        ui::Text* result = nullptr;
        ui::Text* nextLabel = nullptr;
        /// The background quad.
        GameObject* background = nullptr;
    };

    /// Reference screen, pixels.
    static constexpr float kReferenceWidth = look::kReferenceWidth;
    static constexpr float kReferenceHeight = look::kReferenceHeight;
    /// Free margin along every screen edge, reference pixels.
    static constexpr float kEdgeMargin = 40.0f;
    /// State buttons: reset and next sizes, reference pixels.
    static constexpr Vector2 kResetSize{180.0f, 140.0f};
    static constexpr Vector2 kNextSize{400.0f, 140.0f};
    /// The decal group's gallery button, reference pixels.
    static constexpr Vector2 kGallerySize{440.0f, 140.0f};
    /// Tool buttons: side, gap between neighbours, bottom of the lowest row, reference pixels.
    static constexpr float kToolSize = 160.0f;
    static constexpr float kToolGap = 30.0f;
    static constexpr float kToolRowBottom = 220.0f;
    /// Most tool buttons in one row.
    static constexpr int kToolsPerRow = 5;
    /// Distance of the background quad from the camera, scene units (behind the lathe).
    static constexpr float kBackgroundDistance = 600.0f;

    /// Centre of tool button `index` of a group of `count`, reference pixels from the
    /// canvas's lower-left corner on a canvas `canvasWidth` wide.
    static Vector2 ToolButtonCentre(int index, int count, float canvasWidth = kReferenceWidth);

    /// Builds the interface into the engine's active scene; `lumberjack` is the character the
    /// panel drives. Needs the scene's main camera (for the background). Throws
    /// std::runtime_error naming the table when a tool table is missing or malformed.
    static Parts Build(Engine& engine, GameObject& lumberjack);
};

}  // namespace turnery
