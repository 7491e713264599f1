#pragma once
// Fader: fades an image out when its scene starts.
//
// Before its first frame the image takes the opacity `alpha`; every physics step the opacity
// falls by frame time × `speed` until it is below 0.01, when it is set to 0 and the fader is
// done. With the defaults (1, 0.5 a second) the image is gone after two seconds.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace turnery {

namespace ui {
class Image;
}

class Fader : public Component {
  public:
    /// The image faded; none uses an Image on the fader's own object.
    Ref<ui::Image> image;
    /// Opacity now, 0 … 1; the starting opacity as authored.
    float alpha = 1.0f;
    /// True once the image is fully transparent.
    bool done = false;
    /// Opacity lost per second.
    float speed = 0.5f;

  protected:
    /// Applies the starting opacity. Throws std::logic_error without an image.
    void OnStart() override;
    /// Moves the opacity towards 0.
    void OnPhysicsStep() override;

  private:
    ui::Image& Target() const;
    void Apply();
};

}  // namespace turnery
