#pragma once
// DragHint: on the first level, an animated hand that shows a new player how to carve, until
// the first cut.
//
//   DragHint::Build(engine, canvas);   // the hand and its press ring on the canvas, and the hint
//
// While the level is the taught one (`level`, the record's level number), carving is on, a
// chisel lies on the lathe, nothing has been cut yet and no finger drags the chisel, the hand
// plays a loop of `loopSeconds`: it comes in beside the chisel's handle, presses on it (a ring
// pops under the fingertip), pushes up into the wood, sweeps along it, lifts and fades out.
// The first cut (the workpiece's LatheScene::CutCounter) ends the hint for good in this scene:
// the hand hides and never comes back, whatever happens afterwards. On any other level it
// never shows. The pictures are the interface's (canvas images that take no touches), so the
// hand never stands between a finger and the chisel.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"

namespace turnery {

namespace ui {
class Image;
}

class DragHint : public Component {
  public:
    /// The hand's image: pivot at the fingertip, anchored at the canvas's lower-left corner.
    /// Authored; without it the hint does nothing.
    Ref<ui::Image> hand;
    /// The ring that pops under the fingertip at the press, centred on it. Optional.
    Ref<ui::Image> ring;
    /// The level the hint teaches on.
    int level = 1;
    /// Length of one showing of the drag, seconds.
    float loopSeconds = 2.8f;

    /// Texture id of the hand picture and of the press ring.
    static constexpr const char* kHandId = "ui:hint-hand";
    static constexpr const char* kRingId = "ui:hint-ring";
    /// Names of the hint's objects.
    static constexpr const char* kHintName = "DragHint";
    static constexpr const char* kHandName = "DragHint/Hand";
    static constexpr const char* kRingName = "DragHint/Ring";

    /// Registers the two pictures and creates the hint (an object under `canvas` carrying this
    /// component, with the hand and the ring as its children); returns the component.
    static DragHint& Build(Engine& engine, GameObject& canvas);
    /// A pointing hand, index finger up, white with a dark rim; the fingertip at the top, at
    /// HandTip() of its 128 × 160 texels.
    static std::shared_ptr<Texture> MakeHandPicture();
    /// The fingertip's place in the hand picture, fractions of its size from the lower left.
    static Vector2 HandTip() { return {52.0f / 128.0f, 154.0f / 160.0f}; }
    /// A white ring with a soft edge, 96 × 96 texels.
    static std::shared_ptr<Texture> MakeRingPicture();

    /// True while the hand is shown.
    bool Showing() const { return showing_; }
    /// True once the first cut has ended the hint.
    bool Finished() const { return finished_; }
    /// Where the hand is and how it looks at one moment of the hint.
    struct Pose {
        /// The fingertip on the lathe plane, scene units.
        Vector2 tip;
        /// 0 with the finger up, 1 pressed down.
        float press = 0.0f;
        /// The hand's opacity, 0 to 1.
        float alpha = 0.0f;
    };
    /// The fingertip's world point on the lathe plane at the hint's time `t` (seconds into a
    /// loop) for a chisel whose cutting end is at `chisel`, and the hand's press (0 up, 1
    /// pressed) and opacity then.
    Pose PoseAt(float t, Vector2 chisel) const;

  protected:
    /// Decides whether to show the hand and moves it.
    void OnLateFrame() override;

  private:
    void Hide();

    bool showing_ = false;
    bool finished_ = false;
    float time_ = 0.0f;
};

}  // namespace turnery
