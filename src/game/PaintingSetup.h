#pragma once
// PaintingSetup: painting on the lathe, switched on and off with an on-screen toggle.
//
//   LatheScene::Build(engine, {.addTools = [](Engine& e, const LatheScene::Parts& p) {
//       ChiselTemplates::AddLatheTools(e, p);
//       PaintingSetup::AddTo(e, p, {.startPainting = false});
//   }});
//
// AddTo gives the workpiece a PaintingController (1024² paint, shown by the workpiece
// material's "_PaintTex"), makes the painter object ("Painter": a soft round brush of our own,
// the stroke and depth passes) and a ModeSwitch with two squares in the lower right corner of
// the screen, registered with the scene's EventSystem (made if there is none):
//   - the toggle (framed dark while carving, light while painting, filled with the brush
//     colour) switches between carving and painting;
//   - while painting, the square to its left shows the next colour of Tables/Colors and picks
//     it.
// While painting the workpiece spins at 80°/s instead of 1200°/s, every chisel object is
// deactivated (it neither cuts nor follows the finger), and each frame that the first finger is
// down, away from the squares and not having begun on them, the painter stamps the brush
// under it. Switching back reactivates the chisels. While TouchUtility's switch is off the
// finger neither paints nor presses the squares; the piece keeps spinning. The painting states
// of the play flow take this over when they arrive.

#include <vector>

#include "game/LatheScene.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace turnery {

class MeshRenderer;
class Painter;
class PaintingController;

class PaintingSetup {
  public:
    /// How AddTo starts the lathe.
    struct Settings {
        /// Begin in painting mode (the command line's --paint, for headless replays).
        bool startPainting = false;
    };

    /// Switches the lathe between carving and painting, and paints with the finger.
    class ModeSwitch : public Component {
      public:
        /// The workpiece's spinner, whose speed follows the mode. Required.
        Ref<LatheScene::Spinner> spinner;
        /// The brush. Required.
        Ref<Painter> painter;
        /// Where the squares are registered. Required.
        Ref<EventSystem> events;
        /// Spin rate while carving, degrees per second.
        float carvingDegreesPerSecond = LatheScene::kSpinDegreesPerSecond;
        /// Spin rate while painting, slow enough to aim a stroke, degrees per second.
        float paintingDegreesPerSecond = 80.0f;
        /// Brush colours the colour square steps through; the first is the brush's at start.
        std::vector<Color> colors;

        /// True in painting mode, false while carving.
        bool Painting() const { return painting_; }
        /// Enters or leaves painting mode (nothing when already in it).
        void SetPainting(bool painting);
        /// Makes the next of `colors` the brush colour.
        void NextColor();
        /// Index in `colors` of the brush colour.
        int ColorIndex() const { return colorIndex_; }

        /// The toggle's rectangle on the current screen, pixels: the lower right corner.
        ScreenRect ToggleRect() const;
        /// The colour square's rectangle on the current screen, pixels: left of the toggle.
        ScreenRect ColorRect() const;

      protected:
        /// Checks the references, registers the squares and builds their pictures.
        void OnCreate() override;
        /// Stamps the brush under the finger while painting.
        void OnFrame() override;
        /// Keeps the squares' pictures on their rectangles and in their colours.
        void OnLateFrame() override;
        /// Unregisters the squares from the event system.
        void OnDestroy() override;

      private:
        void ApplyMode();
        void PlaceQuad(MeshRenderer& quad, const ScreenRect& rect, float distance);

        bool painting_ = false;
        int colorIndex_ = 0;
        std::vector<ObjectRef> chisels_;
        int toggleId_ = 0;
        int colorId_ = 0;
        // The squares' pictures, kept as their renderers: their colours are set every frame.
        Ref<MeshRenderer> toggleFrame_;
        Ref<MeshRenderer> toggleFill_;
        Ref<MeshRenderer> colorFill_;
        int placedWidth_ = 0;
        int placedHeight_ = 0;
        // The first finger began on a square: it does not paint until it lifts.
        bool fingerBlocked_ = false;
    };

    /// Name of the painter object.
    static constexpr const char* kPainterName = "Painter";
    /// Name of the object carrying the ModeSwitch.
    static constexpr const char* kSwitchName = "PaintingMode";
    /// Side of the workpiece's paint texture, texels.
    static constexpr int kTextureSize = 1024;

    /// Gives the workpiece its PaintingController and makes the painter object with the
    /// soft round brush and both passes. Throws std::runtime_error naming the file when a
    /// shader is missing or malformed, std::logic_error without a workpiece.
    static Painter& AddPaint(Engine& engine, const LatheScene::Parts& parts);
    /// Adds painting to a built lathe scene (see above). Throws std::runtime_error naming the
    /// file when a shader is missing or malformed, std::logic_error without a workpiece or a
    /// camera.
    static ModeSwitch& AddTo(Engine& engine, const LatheScene::Parts& parts,
                             const Settings& settings);
    /// AddTo with the default settings: carving first.
    static ModeSwitch& AddTo(Engine& engine, const LatheScene::Parts& parts) {
        return AddTo(engine, parts, Settings{});
    }
};

}  // namespace turnery
