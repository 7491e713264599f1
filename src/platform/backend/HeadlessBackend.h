#pragma once
// HeadlessBackend: renders without a window, for tests, screenshots, demos and benchmarks.
//
// An EGL context on Mesa's surfaceless platform (EGL_PLATFORM_SURFACELESS_MESA through
// eglGetPlatformDisplayEXT; the software renderer when there is no GPU) with an OpenGL ES 3
// context, drawing into an offscreen framebuffer of colour and depth renderbuffers that
// stands for the screen. Frames have a fixed duration, there are no touches of its own (a
// replay or a test supplies them), typed text, editing keys and scroll-wheel turns come from
// Inject* (delivered with the next frame), and ReadPixels() returns the last frame.
//
// Works as root, without a display, and under AddressSanitizer. The EGL display is
// initialised once per process and kept, so that Mesa's driver stays loaded; it is terminated
// at exit, before LeakSanitizer's check, which must not meet the renderer's threads. Construction
// throws std::runtime_error with the reason when EGL or the context is not available.

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/core/Input.h"
#include "platform/render/Image.h"

namespace turnery {

class HeadlessBackend : public Backend {
  public:
    struct Settings {
        /// Size of the offscreen screen, pixels.
        int width = 540;
        int height = 960;
        /// Duration of every frame, seconds.
        float frameDuration = 1.0f / 60.0f;
        /// Multisample count of the screen (0: none); pixels read back are resolved.
        int samples = 0;
    };

    explicit HeadlessBackend(const Settings& settings);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    bool BeginFrame(Input& input) override;
    float FrameDuration() override { return settings_.frameDuration; }
    void EndFrame() override;
    GraphicsDevice& Device() override;

    /// Text that the next frame delivers as typed (UTF-8), after any injected before.
    void InjectText(const std::string& text) { pendingKeyboard_.push_back({text, std::nullopt}); }
    /// An editing key that the next frame delivers, after anything injected before.
    void InjectKey(EditKey key) { pendingKeyboard_.push_back({{}, key}); }
    /// A scroll-wheel turn that the next frame delivers.
    void InjectScroll(const ScrollInput& scroll) { pendingScrolls_.push_back(scroll); }

    /// The screen's pixels as last drawn (rows from the bottom).
    Image ReadPixels();
    const Settings& GetSettings() const { return settings_; }

  private:
    struct Context;

    Settings settings_;
    std::unique_ptr<Context> context_;
    std::vector<KeyboardInput> pendingKeyboard_;
    std::vector<ScrollInput> pendingScrolls_;
};

}  // namespace turnery
