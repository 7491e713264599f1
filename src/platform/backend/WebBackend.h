#pragma once
// WebBackend: the browser's canvas with a WebGL 2 context, for playing in a phone's browser.
//
// The canvas element (`#canvas` by default) is laid out by the page to fill the screen; every
// frame its drawing buffer is sized to its on-screen size times the device pixel ratio, so
// the game follows rotation and resizing at the screen's own resolution. Touch events become
// touches keyed by the browser's touch identifiers; the left mouse button acts as a finger
// (finger 0 when no other finger is down); positions are pixels of the drawing buffer from
// its lower-left corner, as on the other backends. Touch handlers cancel the browser's own
// handling (scrolling, zooming, emulated mouse events). The mouse wheel scrolls (one notch a
// step), and while the interface wants text, keys typed on a keyboard arrive as text and
// editing keys.
//
// The browser owns the loop: RunLoop() hands one frame at a time to
// emscripten_set_main_loop (an animation frame each) and returns at once. The loop pauses
// while the page is hidden and resumes, without a jump in frame time, when it shows again;
// fingers down when it hid are cancelled. The page can hold the loop the same way
// (Module._turnery_hold(1), and 0 to let go), as it does while a phone is turned sideways. Frame durations come from the page's clock, clamped
// to 0.1 s, unless a fixed duration is set (replays). Construction throws std::runtime_error
// when the page offers no WebGL 2.
//
// The browser may take the WebGL context away (GPU memory pressure, a background tab, a
// driver reset). The backend asks it to give one back and holds the loop while the context is
// lost, as while hidden (fingers down are cancelled, the game's clock stops); the game's
// state stays as it is in memory. The old device and emscripten's context go at the loss
// (Device() has none until the restore); when the context comes back, the emscripten context
// is made anew on the canvas (emscripten's tables of GL objects belong to the old one) with a
// new GraphicsDevice, and the loop goes on. Meshes, pictures and shaders
// upload again by themselves for the new device; render textures that keep their contents
// (RenderTexture::KeepContents: the paint) read their changes back to the CPU when the page
// goes into the background, where browsers take contexts away, and come back from there. A
// context lost in the foreground (a driver reset) takes the paint since the page was last
// hidden; the carve and the rest of the level stay. The listener lets the game drop what holds the old device and build it
// for the new one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/TouchTracker.h"

namespace turnery {

class WebBackend : public Backend {
  public:
    struct Settings {
        /// CSS selector of the canvas element.
        std::string canvas = "#canvas";
        /// Duration of every frame, seconds; 0 takes it from the page's clock.
        float fixedFrameDuration = 0.0f;
        /// Multisampled drawing buffer.
        bool antialias = true;
    };

    explicit WebBackend(const Settings& settings);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    bool BeginFrame(Input& input) override;
    float FrameDuration() override;
    void EndFrame() override;
    /// Throws std::logic_error while the context is lost.
    GraphicsDevice& Device() override;

    /// Runs `frame` once per animation frame until it returns false, then stops the loop.
    /// Returns at once; `frame` must outlive the loop. One loop per page.
    void RunLoop(std::function<bool()> frame);
    /// True while the loop is paused: the page is hidden or holds it.
    bool Paused() const { return paused_; }
    /// Holds the loop (true) or lets it go on (false), as the page asks.
    void SetHeld(bool held);
    /// What the game does when the context goes and comes back; each may be empty.
    struct ContextListener {
        /// The old device is about to go (still current, its context lost): drop what draws
        /// with it.
        std::function<void()> releasing;
        /// The context is lost and its device gone; no frame runs until it is restored.
        std::function<void()> lost;
        /// The new device is current; the loop goes on after this.
        std::function<void()> restored;
    };
    void SetContextListener(ContextListener listener) { listener_ = std::move(listener); }
    /// True from the loss of the WebGL context until it is restored.
    bool ContextLost() const { return lost_; }
    /// The drawing buffer's size, pixels.
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    struct Context;

    /// Makes the WebGL context on the canvas and its device; throws std::runtime_error when
    /// the page offers none.
    void MakeContext();
    /// Listens to the canvas's touches, presses, wheel and context events (emscripten forgets
    /// a canvas's listeners with its context).
    void ListenToCanvas();
    void OnContextLost();
    void OnContextRestored();
    /// Sizes the drawing buffer to the element's on-screen size times the pixel ratio.
    void FitCanvas();
    /// A point in CSS pixels from the canvas's top-left corner, in drawing-buffer pixels from
    /// its lower-left corner.
    Vector2 ToScreen(double cssX, double cssY) const;
    void OnTouch(int eventType, const void* event);
    void OnMouse(int eventType, const void* event);
    void OnWheel(const void* event);
    /// True when the key was taken as text or an editing key.
    bool OnKey(const void* event);
    void OnVisibility(bool hidden);
    /// Pauses or resumes the loop for the page being hidden or held.
    void UpdatePause();

    Settings settings_;
    std::unique_ptr<Context> context_;
    TouchTracker touches_;
    std::vector<ScrollInput> scrolls_;
    std::vector<KeyboardInput> keyboard_;
    bool wantsText_ = false;
    std::function<bool()> frame_;
    int width_ = 0;
    int height_ = 0;
    double cssWidth_ = 1.0;
    // Set by the page when the canvas's size or the pixel ratio changed: the canvas is measured
    // only then, since measuring it makes the browser lay out the page first.
    std::uint8_t canvasResized_ = 1;
    double cssHeight_ = 1.0;
    double lastTime_ = 0.0;
    bool paused_ = false;
    bool hidden_ = false;
    bool held_ = false;
    bool lost_ = false;
    ContextListener listener_;
};

}  // namespace turnery
