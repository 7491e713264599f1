#pragma once
// Backend: what the frame loop needs from a platform (desktop window, headless).
//
// Per frame the loop calls BeginFrame (events in, touches and screen size onto the engine's
// input), FrameDuration, then runs the engine's frame, then EndFrame (show the picture).

namespace turnery {

class GraphicsDevice;
class Input;

class Backend {
  public:
    virtual ~Backend() = default;

    /// Reads the platform's events and sets this frame's touches and the screen size on
    /// `input`. False when the player asked to quit.
    virtual bool BeginFrame(Input& input) = 0;
    /// Duration of the frame about to run, seconds.
    virtual float FrameDuration() = 0;
    /// Shows the frame just drawn.
    virtual void EndFrame() = 0;
    /// The graphics device of the backend's context; lives as long as the backend.
    virtual GraphicsDevice& Device() = 0;
};

}  // namespace turnery
