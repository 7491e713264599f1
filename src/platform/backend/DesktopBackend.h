#pragma once
// DesktopBackend: an SDL2 window with an OpenGL ES 3.0 context, for playing on a computer.
//
// The window is portrait (540×960 by default) and resizable; the screen size is the
// drawable's size in pixels. SDL's finger events become touches, and the left mouse button
// acts as a finger (finger 0 when no other finger is down); positions are pixels from the
// lower-left corner. Escape or closing the window quits. Frame durations come from the real
// clock, clamped to 0.1 s so a stall does not make the game jump. Construction throws
// std::runtime_error with SDL's reason when no window or context can be made.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/backend/TouchTracker.h"

namespace turnery {

class DesktopBackend : public Backend {
  public:
    struct Settings {
        /// Initial window size, pixels.
        int width = 540;
        int height = 960;
        std::string title = "Turnery";
        /// Wait for the display's refresh when showing a frame.
        bool vsync = true;
    };

    explicit DesktopBackend(const Settings& settings);
    ~DesktopBackend() override;
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    bool BeginFrame(Input& input) override;
    float FrameDuration() override;
    void EndFrame() override;
    GraphicsDevice& Device() override;

  private:
    struct Window;

    Vector2 ToScreen(float windowX, float windowY) const;

    std::unique_ptr<Window> window_;
    TouchTracker touches_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    std::uint64_t lastCounter_ = 0;
};

}  // namespace turnery
