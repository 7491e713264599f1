#pragma once
// PaintingTouch: the per-frame step that both painting states share.

namespace turnery {

class Painter;

/// Which touch phases lay paint.
enum class PaintOn {
    /// Every frame the finger is down: a continuous stroke.
    EveryFrame,
    /// Only the frame the finger comes down: one stamp per tap.
    TouchBegan,
};

/// Paints one stamp under the first finger when the painter is enabled, touches are switched
/// on, the phase is one that `when` accepts and the finger is not over the interface.
void PaintWithFirstTouch(Painter& painter, PaintOn when);

}  // namespace turnery
