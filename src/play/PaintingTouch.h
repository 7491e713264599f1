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
/// on, the phase is one that `when` accepts and the finger is not over the interface. The
/// brush is `referenceSize` pixels of the 1080 × 1920 reference screen, scaled as the
/// interface is (the reference always fits), so it has the same size beside the buttons on
/// every screen.
void PaintWithFirstTouch(Painter& painter, PaintOn when, float referenceSize);

/// Screen pixels of `referenceSize` reference pixels on a width × height screen.
float ReferenceToScreen(float referenceSize, int width, int height);

/// Whether a finger is down on the screen and not over the interface.
bool FingerOnPiece(const Painter& painter);

}  // namespace turnery
